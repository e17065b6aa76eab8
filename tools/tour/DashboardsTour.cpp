// The menu, the count dashboard and the report filter in the tour.
#include "DashboardsTour.h"

#include "TourDriver.h"

#include "core/DashboardLevel.h"
#include "core/Routes.h"
#include "features/dashboards/CountDashboardViewModel.h"
#include "features/dashboards/MenuViewModel.h"
#include "features/dashboards/ReportFilterViewModel.h"
#include "platform/toolkit/Navigation.h"
#include "platform/toolkit/PopupService.h"

#include <QQuickItem>

#include <cstdio>

using namespace tour;

namespace {


// The count dashboard from the menu's tile, once every level of the role has loaded.
CountDashboardViewModel* OpenCountDashboard()
{
    if (!GoTo(QStringLiteral("//") + Routes::MenuSectionRoute))
        return nullptr;
    QQuickItem* tile = Find(QStringLiteral("countDashboardTile"));
    if (!tile)
        return nullptr;
    ClickCenter(tile);
    // This wait's result is ignored because the check on the next line decides; a slow page costs
    // up to 10 s and then returns null.
    WaitFor([] { return TopViewModel<CountDashboardViewModel>() != nullptr; }, 10000);
    CountDashboardViewModel* vm = TopViewModel<CountDashboardViewModel>();
    if (!vm)
        return nullptr;
    // Polls until every listed section's caption is non-empty. A section numbered neither 1 nor 2
    // is checked against level 3's caption. A timeout after 30 s is ignored, and the view model is
    // still returned.
    WaitFor([vm] {
        for (const QString& section : vm->Sections()) {
            const int level = DashboardLevel::Number(section);
            if ((level == 1 ? vm->Level1PeriodText() : level == 2 ? vm->Level2PeriodText() : vm->Level3PeriodText()).isEmpty())
                return false;
        }
        return true;
    }, 30000);
    return vm;
}

bool Select(const QString& section)
{
    QQuickItem* selector = Find(QStringLiteral("sectionSelector"));
    if (!selector)
        return false;
    Step(QStringLiteral("selecting the level ") + section);
    // Selection goes through the selector's QML `select` method with the level text as a QVariant,
    // not through a tap; the result is whatever Settled() reports.
    QMetaObject::invokeMethod(selector, "select", Q_ARG(QVariant, QVariant(section)));
    return Settled();
}

ReportFilterViewModel* OpenFilter()
{
    QQuickItem* button = Find(QStringLiteral("filterButton"));
    if (!button)
        return nullptr;
    ClickCenter(button);
    WaitFor([] { return QuickPopupService::Instance()->OpenPopup() != nullptr; }, 10000);
    QObject* popup = QuickPopupService::Instance()->OpenPopup();
    // The view model is read from the popup's `vm` property. A popup without one, or with one of
    // another type, makes qobject_cast return null, just as a missing popup does.
    return popup ? qobject_cast<ReportFilterViewModel*>(popup->property("vm").value<QObject*>()) : nullptr;
}

bool CloseFilter(bool apply)
{
    QObject* popup = QuickPopupService::Instance()->OpenPopup();
    if (!popup)
        return false;
    // Applying taps the popup's apply button, while discarding calls its `dismiss` method with
    // false. Either way, success is the popup service reporting no open popup within 10 s.
    if (apply)
        ClickCenter(Find(QStringLiteral("applyButton")));
    else
        QMetaObject::invokeMethod(popup, "dismiss", Q_ARG(QVariant, QVariant(false)));
    return WaitFor([] { return QuickPopupService::Instance()->OpenPopup() == nullptr; }, 10000);
}

// Waits until a level's load after an applied filter has set its period caption anew.
bool WaitReloaded(CountDashboardViewModel* vm, int level, const QString& before)
{
    // Only level 1 is told apart: any other level number compares level 3's caption. The caption
    // must differ from `before`, captured before the action, and the page must then settle for 800
    // ms.
    return WaitFor([&] {
        const QString now = level == 1 ? vm->Level1PeriodText() : vm->Level3PeriodText();
        return now != before;
    }, 30000) && Settled(800);
}

} // namespace

bool TourDashboards(const QString& out, const std::function<QString(const QString&)>& name, DashboardsTourScope scope)
{
    // None saves nothing, and Own stops right after the menu screen.
    if (scope == DashboardsTourScope::None)
        return true;
    if (!GoTo(QStringLiteral("//") + Routes::MenuSectionRoute))
        return StepFailed("the menu did not open");
    Save(out, name(QStringLiteral("menu")));
    if (scope == DashboardsTourScope::Own)
        return true;

    CountDashboardViewModel* vm = OpenCountDashboard();
    if (!vm)
        return StepFailed("the count dashboard did not open from the menu");
    if (scope == DashboardsTourScope::Level1) {
        Save(out, name(QStringLiteral("count-level2")));
        if (!OpenFilter())
            return StepFailed("the report filter did not open");
        Save(out, name(QStringLiteral("count-level2-filter")));
        // The `||` runs StepFailed only when closing fails, and its result becomes the return
        // value.
        return CloseFilter(false) || StepFailed("the report filter did not close");
    }
    if (scope == DashboardsTourScope::Level2) {
        Save(out, name(QStringLiteral("count-level3")));
        return true;
    }
    Save(out, name(QStringLiteral("count-level1")));
    if (scope == DashboardsTourScope::Essentials) {
        Select(DashboardLevel::Level3);
        if (!OpenFilter())
            return StepFailed("the report filter did not open");
        Save(out, name(QStringLiteral("count-level3-filter")));
        return CloseFilter(false) || StepFailed("the report filter did not close");
    }

    Select(DashboardLevel::Level2);
    Save(out, name(QStringLiteral("count-level2")));
    Select(DashboardLevel::Level3);
    Save(out, name(QStringLiteral("count-level3")));

    // Opened a second time: the stored rows are fresh, nothing is asked of the server.
    if (!GoTo(Routes::BackRoute) || !(vm = OpenCountDashboard()))
        return StepFailed("the count dashboard did not open a second time");
    Save(out, name(QStringLiteral("count-again")));

    Select(DashboardLevel::Level3);
    ReportFilterViewModel* filter = OpenFilter();
    if (!filter)
        return StepFailed("the report filter did not open on level 3");
    Save(out, name(QStringLiteral("count-level3-filter")));
    CloseFilter(false);
    Select(DashboardLevel::Level1);
    if (!OpenFilter())
        return StepFailed("the report filter did not open on level 1");
    Save(out, name(QStringLiteral("count-level1-filter")));
    CloseFilter(false);

    // Level 3 after another month and level-2 unit.
    Select(DashboardLevel::Level3);
    if (!(filter = OpenFilter()))
        return StepFailed("the report filter did not open again");
    // Moves one month back, or to month 2 from January: 5 becomes 4 and 1 becomes 2, so the
    // applied month always differs from the one shown.
    filter->SetSelectedMonth(filter->SelectedMonth() > 1 ? filter->SelectedMonth() - 1 : 2);
    // Chooses the last entry among the level-2 unit names.
    filter->SetSelectedLevel2Index(filter->Level2UnitNames().size() - 1);
    // The caption is read before applying so WaitReloaded can tell the reloaded text from the old
    // one.
    QString before = vm->Level3PeriodText();
    if (!CloseFilter(true) || !WaitReloaded(vm, 3, before))
        return StepFailed("applying the report filter did not reload level 3");
    Save(out, name(QStringLiteral("count-level3-applied")));

    // Level 1 shown again belongs to that month too; a filter there to the month before, then
    // level 3, which loads that month before a row of it is tapped.
    before = vm->Level1PeriodText();
    Select(DashboardLevel::Level1);
    if (!WaitReloaded(vm, 1, before))
        return StepFailed("level 1 did not follow the report month");
    if (!(filter = OpenFilter()))
        return StepFailed("the report filter did not open on level 1 again");
    filter->SetSelectedMonth(filter->SelectedMonth() > 1 ? filter->SelectedMonth() - 1 : 2);
    before = vm->Level1PeriodText();
    if (!CloseFilter(true) || !WaitReloaded(vm, 1, before))
        return StepFailed("applying another month did not reload level 1");
    before = vm->Level3PeriodText();
    Select(DashboardLevel::Level3);
    if (!WaitReloaded(vm, 3, before))
        return StepFailed("level 3 did not load the month the filter on level 1 chose");
    Save(out, name(QStringLiteral("count-level3-follows-level1")));
    // OpenItemCommand(3, 0) opens row 0 of level 3, so at least one row must be present.
    if (vm->RowsOf(3).isEmpty())
        return StepFailed("level 3 has no rows to tap");
    // The current page is kept so navigation is detected by the page object changing, whatever
    // page opens.
    QQuickItem* dashboard = Navigation::Current()->CurrentPage();
    Step(QStringLiteral("opening a level-3 row"));
    vm->OpenItemCommand(3, 0);
    if (!WaitFor([&] { return Navigation::Current()->CurrentPage() != dashboard; }, 10000))
        return StepFailed("a level-3 row did not open the sectioned list");
    Save(out, name(QStringLiteral("count-row-sectioned-list")));
    if (!GoTo(Routes::BackRoute))
        return StepFailed("going back from the sectioned list failed");

    // Level 1 in 2021, a year without counts.
    Select(DashboardLevel::Level1);
    if (!(filter = OpenFilter()))
        return StepFailed("the report filter did not open on level 1 for 2021");
    // Only the year is set here, to the filter's FirstYear constant, before applying.
    filter->SetSelectedYear(ReportFilterViewModel::FirstYear);
    before = vm->Level1PeriodText();
    if (!CloseFilter(true) || !WaitReloaded(vm, 1, before))
        return StepFailed("applying 2021 did not reload level 1");
    Save(out, name(QStringLiteral("count-level1-2021")));
    return true;
}
