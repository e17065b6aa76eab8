/*
 * Drives the amount dashboard the way a user would. It opens the page by route with id 0, saves a
 * screen through `Save` after each step, and goes back with `GoTo("..")`. Before `Open` runs, the
 * caller clears the report year and month to 0; `Open` then waits for the level 4 caption when the
 * role has levels. Opening stops after the first screen, Essentials visits levels 1 and 3, and
 * Full visits all four levels. Full also scrolls the level 2 and 3 charts, shows the filter popup,
 * refreshes for a fixed past month and reopens the page. Most failed steps end the pass through
 * `StepFailed`, whose result is returned.
 */
#include "AmountTour.h"

#include "TourDriver.h"

#include "core/DashboardLevel.h"
#include "core/Routes.h"
#include "data/AppSettings.h"
#include "data/RoleScope.h"
#include "features/dashboards/AmountDashboardViewModel.h"
#include "platform/toolkit/Navigation.h"
#include "platform/toolkit/PopupService.h"

#include <QQuickItem>

#include <cstdio>

using namespace tour;

namespace {

AmountDashboardViewModel* Dashboard()
{
    return TopViewModel<AmountDashboardViewModel>();
}

// Opens the page and waits for its last level (or at once for a role without levels).
AmountDashboardViewModel* Open()
{
    if (!GoTo(Routes::RouteQuery(Routes::AmountDashboardRoute, Routes::IdQueryKey, QStringLiteral("0"))))
        return nullptr;
    AmountDashboardViewModel* vm = Dashboard();
    // For a role with no levels on this board the wait is skipped. Otherwise it polls up to 30000
    // ms for the level 4 caption, and a timeout still returns the view model.
    if (vm && !RoleScope::Levels(RoleScope::Board::AmountDashboard, vm->Role()).isEmpty())
        WaitFor([&] { return !vm->Level4PeriodText().isEmpty(); }, 30000);
    return vm;
}

// Taps the section selector's item of a level.
bool SelectLevel(const QString& level)
{
    AmountDashboardViewModel* vm = Dashboard();
    // Selector items are named by their position in Sections(), so a level at index 2 is looked up
    // as `sectionLabel_2`. A missing view model, or a level not in the list, gives -1 and no item.
    const qsizetype at = vm ? vm->Sections().indexOf(level) : -1;
    QQuickItem* item = at >= 0 ? Find(QStringLiteral("sectionLabel_%1").arg(at)) : nullptr;
    if (!item)
        return false;
    ClickCenter(item);
    // Success means the view model reports the level as selected within 5 s, not merely that the
    // tap landed.
    return WaitFor([&] { return vm->SelectedSection() == level; }, 5000);
}

} // namespace

bool TourAmountDashboard(const QString& out, const std::function<QString(const QString&)>& name, AmountTourScope scope)
{
    // An alert an earlier route left open would hide the page.
    if (QQuickItem* accept = Find(QStringLiteral("dialogCard")) ? Find(QStringLiteral("dialogAcceptButton")) : nullptr) {
        ClickCenter(accept);
        WaitFor([] { return !Find(QStringLiteral("dialogCard")); }, 5000);
    }
    // The current month, whatever month an earlier page's filter applied.
    AppSettings::SetReportYear(0);
    AppSettings::SetReportMonth(0);
    AmountDashboardViewModel* vm = Open();
    if (!vm)
        return StepFailed("the amount dashboard did not open");
    Save(out, name(QStringLiteral("amount-opened")));
    if (scope == AmountTourScope::Opening)
        return GoTo(QStringLiteral(".."));

    // Full walks levels 1 to 4 and Essentials takes 1 and 3; Opening has already returned above.
    const QList<int> levels = scope == AmountTourScope::Full ? QList<int>{1, 2, 3, 4} : QList<int>{1, 3};
    for (const int level : levels) {
        const QString text = DashboardLevel::Text(level);
        if (!SelectLevel(text))
            return StepFailed("a level of the amount dashboard could not be selected");
        Save(out, name(QStringLiteral("amount-level%1").arg(level)));
        if ((level == 2 || level == 3) && scope == AmountTourScope::Full) {
            // The widened chart scrolled to its end.
            QQuickItem* panel = Find(QStringLiteral("level%1Panel").arg(level));
            QQuickItem* scroll = nullptr;
            // A panel may hold several bar chart views; the last visible one in findChildren order
            // wins. A missing panel yields an empty list, and no scroll happens.
            for (QQuickItem* item : panel ? panel->findChildren<QQuickItem*>(QStringLiteral("barChartView")) : QList<QQuickItem*>()) {
                if (item->isVisible())
                    scroll = item;
            }
            if (scroll) {
                // Scrolling by contentWidth minus width brings the right edge into view. For
                // example, content 1200 wide in a view 400 wide gives contentX 800, and content
                // narrower than the view clamps to 0.
                const qreal end = scroll->property("contentWidth").toReal() - scroll->width();
                scroll->setProperty("contentX", qMax<qreal>(0, end));
            }
            Save(out, name(QStringLiteral("amount-level%1-scrolled").arg(level)));
        }
    }
    if (scope == AmountTourScope::Essentials)
        return GoTo(QStringLiteral(".."));

    // The report filter from level 2, then level 2 for a month the server has no figures for.
    if (!SelectLevel(DashboardLevel::Level2))
        return StepFailed("level 2 could not be selected");
    ClickCenter(Find(QStringLiteral("filterButton")));
    if (!WaitFor([] { return QuickPopupService::Instance()->OpenPopup() != nullptr; }, 5000))
        return StepFailed("the filter button opened no popup");
    Settled(800);
    Save(out, name(QStringLiteral("amount-filter-popup")));
    // The popup is closed through its QML `close` method rather than a tap, and Settled(400) lets
    // the close finish before the settings change.
    QMetaObject::invokeMethod(QuickPopupService::Instance()->OpenPopup(), "close");
    Settled(400);
    // Year and month are written to settings before RefreshCommand so the reload reads them. The
    // wait looks for "2021" in the level 2 caption to know the reload took the new period.
    AppSettings::SetReportYear(2021);
    AppSettings::SetReportMonth(2);
    Step(QStringLiteral("refreshing the amount dashboard"));
    vm->RefreshCommand();
    if (!WaitFor([&] { return vm->Level2PeriodText().contains(QStringLiteral("2021")); }, 10000))
        return StepFailed("level 2 did not reload for the month without data");
    Save(out, name(QStringLiteral("amount-level2-empty-month")));
    // Resetting to 0 before reopening lets the reopened page and later passes see the current
    // month again.
    AppSettings::SetReportYear(0);
    AppSettings::SetReportMonth(0);
    if (!GoTo(QStringLiteral("..")) || !Open())
        return StepFailed("the amount dashboard did not open again");
    Save(out, name(QStringLiteral("amount-opened-again")));
    return GoTo(QStringLiteral(".."));
}
