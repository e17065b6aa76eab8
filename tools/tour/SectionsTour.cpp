// The sectioned pages in the tour, driven through their controls where a user would touch
// them, through their view models where a gesture is not worth simulating.
#include "SectionsTour.h"

#include "TourDriver.h"

#include "core/DashboardLevel.h"
#include "core/Routes.h"
#include "data/AppSettings.h"
#include "data/LocalDatabase.h"
#include "features/sections/breakdown/UserRecordListViewModel.h"
#include "features/sections/charts/SectionFilterViewModel.h"
#include "features/sections/charts/SectionedChartsViewModel.h"
#include "features/sections/detail/RowDetailViewModel.h"
#include "features/sections/detail/UserRecordDetailViewModel.h"
#include "features/sections/list/SectionedListViewModel.h"
#include "platform/toolkit/Navigation.h"
#include "platform/toolkit/PopupService.h"
#include "server/SyncService.h"
#include "tools/common/TaskWait.h"

#include <QQuickItem>

#include <cstdio>

using namespace tour;

namespace {

// Picks a section in the page's selector, as a tap on its name does.
bool SelectSection(const QString& section)
{
    // The step name passed to Step is built from the section, so each section selected gets its
    // own step.
    Step(QStringLiteral("selecting the section ") + section);
    QQuickItem* selector = Find(QStringLiteral("sectionSelector"));
    // Fails when no item is named "sectionSelector" or when Qt finds no "select" method on it that
    // takes a QVariant; the QML side does the actual selection.
    return selector && QMetaObject::invokeMethod(selector, "select", Q_ARG(QVariant, section));
}

// Taps the first row tile of a panel and saves the row detail it opens; then closes it.
bool TapRow(const QString& out, const std::function<QString(const QString&)>& name, const QString& panel)
{
    // The first visible tile below the panel, through the visual tree.
    QQuickItem* tile = nullptr;
    // Breadth-first search of the visual tree, starting at the panel; if Find returns null for the
    // panel, the loop below skips that entry and the search ends with no tile.
    QList<QQuickItem*> pending{Find(panel)};
    while (!tile && !pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (!item)
            continue;
        // A hidden tile is not taken, but its children are still queued on the next line, so a
        // visible tile inside a hidden item can still be found.
        if (item->objectName() == QLatin1String("breakdownTile") && item->isVisible())
            tile = item;
        pending.append(item->childItems());
    }
    if (!tile)
        return StepFailed("a sectioned charts panel shows no row");
    // The row detail is opened by a simulated click on the tile, not through a view model call.
    ClickCenter(tile);
    RowDetailViewModel* detail = WaitForTop<RowDetailViewModel>();
    // The detail counts as opened only when it is on top, its items arrive within 10 s, and its
    // title is non-empty once they have arrived.
    if (!detail || !WaitFor([detail] { return !detail->Items().isEmpty(); }, 10000) || detail->Title().isEmpty())
        return StepFailed("a tapped row opened no row detail");
    // The screen name follows the detail's own section in lower case, so the level-1 and level-2
    // panels save under different names.
    Save(out, name(QStringLiteral("row-detail-") + detail->Section().toLower()));
    ClickCenter(Find(QStringLiteral("closeButton")));
    // Success means the charts view model is back on top within 10 s; otherwise the result is
    // whatever StepFailed returns.
    return WaitFor([] { return TopViewModel<SectionedChartsViewModel>() != nullptr; }, 10000) || StepFailed("the row detail did not close");
}

// Opens the sectioned charts; false when a role with sections shows no rows.
SectionedChartsViewModel* OpenCharts()
{
    // Opens the charts route with id "0"; a failed navigation gives null, which callers report as
    // the charts not opening.
    if (!GoTo(Routes::RouteQuery(Routes::SectionedChartsRoute, Routes::IdQueryKey, QStringLiteral("0"))))
        return nullptr;
    SectionedChartsViewModel* vm = WaitForTop<SectionedChartsViewModel>();
    // The wait for a scrolling chart runs only when there are sections, and its result is ignored,
    // so the view model is returned even if no chart appears within 30 s.
    if (vm && !vm->Sections().isEmpty())
        WaitFor([vm] { return vm->ScrollingChart() != nullptr; }, 30000);
    return vm;
}

// The filter popup: picks the level-2 unit at `index` and applies.
bool FilterToUnit(SectionedChartsViewModel* vm, int index, const QString& out, const QString& screen)
{
    Step(QStringLiteral("opening the section filter"));
    // The filter is opened through the view model's command; the wait for "applyButton" makes sure
    // the popup is built before it is asked for.
    vm->FilterCommand();
    if (!WaitFor([] { return Find(QStringLiteral("applyButton")) != nullptr; }, 10000))
        return StepFailed("the section filter did not open");
    QObject* popup = QuickPopupService::Instance()->OpenPopup();
    // The popup's view model is read from its "vm" property; a popup without one, or one of
    // another type, ends the step.
    auto* filter = popup ? qobject_cast<SectionFilterViewModel*>(popup->property("vm").value<QObject*>()) : nullptr;
    if (!filter)
        return StepFailed("the section filter has no view model");
    // The unit is picked through the filter's view model by index, not by tapping its entry; index
    // 0 is the first unit.
    filter->SetSelectedLevel2Index(index);
    // An empty screen name skips the saved screen, as the second filter call in the full tour
    // does.
    if (!screen.isEmpty())
        Save(out, screen);
    // The reload ends with new charts.
    const QObject* before = vm->ScrollingChart();
    ClickCenter(Find(QStringLiteral("applyButton")));
    return (WaitFor([vm, before] { return vm->ScrollingChart() != before; }, 30000) && Settled(800))
        || StepFailed("the sectioned charts did not reload after the filter");
}

// The signed-in user's sectioned charts (each section) and breakdown list.
bool TourUser(const QString& out, const std::function<QString(const QString&)>& name, const QString& user)
{
    SectionedChartsViewModel* charts = OpenCharts();
    if (!charts)
        return StepFailed("the sectioned charts did not open");
    // A role without sections still leaves a screen, and the loop below then runs zero times.
    if (charts->Sections().isEmpty()) {
        Save(out, name(user + QStringLiteral("-sectioned-charts-none")));
    }
    for (const QString& section : charts->Sections()) {
        if (!SelectSection(section))
            return StepFailed("a section could not be selected");
        // For example, a section "Region" gives "<user>-sectioned-charts-region".
        Save(out, name(user + QStringLiteral("-sectioned-charts-") + section.toLower()));
    }
    if (!GoTo(Routes::BackRoute))
        return false;
    if (!GoTo(Routes::RouteQuery(Routes::UserRecordListRoute, Routes::IdQueryKey, QStringLiteral("0"))))
        return StepFailed("the breakdown list did not open");
    UserRecordListViewModel* list = WaitForTop<UserRecordListViewModel>();
    // A list that loads with no rows still counts as loaded once UpdateCaption is non-null; an
    // empty but non-null caption is enough.
    if (!list || !WaitFor([list] { return list->Items()->Count() > 0 || !list->UpdateCaption().isNull(); }, 30000))
        return StepFailed("the breakdown list did not load");
    Save(out, name(user + QStringLiteral("-breakdown-list")));
    return GoTo(Routes::BackRoute);
}

bool TourFull(const QString& out, const std::function<QString(const QString&)>& name)
{
    SectionedChartsViewModel* charts = OpenCharts();
    // The full scope expects exactly two sections and at least one level-1 row.
    if (!charts || charts->Sections().size() != 2 || charts->Level1Rows()->Count() == 0)
        return StepFailed("the full-scope sectioned charts show no rows");
    Save(out, name(QStringLiteral("sectioned-charts-region")));
    if (!TapRow(out, name, QStringLiteral("level1Panel")))
        return false;

    // The crowded unit (first) through the popup, then the unit without rows (last).
    if (!SelectSection(DashboardLevel::Level2) || !FilterToUnit(charts, 0, out, name(QStringLiteral("section-filter"))))
        return false;
    // Unit 0 is expected to be the crowded one, with at least nine level-2 rows after the reload.
    if (charts->Level2Rows()->Count() < 9)
        return StepFailed("the crowded unit shows fewer than nine users");
    Save(out, name(QStringLiteral("sectioned-charts-district")));
    if (!TapRow(out, name, QStringLiteral("level2Panel")))
        return false;
    if (!FilterToUnit(charts, int(charts->Level2Units().size()) - 1, out, {}))
        return false;
    if (!WaitFor([charts] { return charts->Level2Rows()->Count() == 0; }, 10000))
        return StepFailed("the unit without rows shows rows");
    Save(out, name(QStringLiteral("sectioned-charts-empty-unit")));
    if (!GoTo(Routes::BackRoute))
        return false;

    // The breakdown list: plain, searching, no match, and one row's detail.
    if (!GoTo(Routes::RouteQuery(Routes::UserRecordListRoute, Routes::IdQueryKey, QStringLiteral("0"))))
        return StepFailed("the breakdown list did not open");
    UserRecordListViewModel* list = WaitForTop<UserRecordListViewModel>();
    if (!list || !WaitFor([list] { return list->Items()->Count() > 0; }, 30000))
        return StepFailed("the breakdown list shows no rows");
    Save(out, name(QStringLiteral("breakdown-list")));
    // Keeps the unfiltered count so the search can be checked to narrow the list, not just to keep
    // it non-empty.
    const int all = list->Items()->Count();
    // The counts are read right after TypeInto, so the filtering must already show when it
    // returns.
    if (!TypeInto(Find(QStringLiteral("searchEntry")), QStringLiteral("sensor")) || list->Items()->Count() == 0
        || list->Items()->Count() >= all)
        return StepFailed("searching the breakdown list did not narrow it");
    Save(out, name(QStringLiteral("breakdown-list-search")));
    if (!TypeInto(Find(QStringLiteral("searchEntry")), QStringLiteral("no such item")) || list->Items()->Count() != 0)
        return StepFailed("a search without a match still shows rows");
    Save(out, name(QStringLiteral("breakdown-list-no-match")));
    Step(QStringLiteral("clearing the breakdown search"));
    // The search is cleared through the view model instead of by typing, and the tile wait below
    // covers the list refilling.
    list->SetSearchText(QString());
    if (!WaitFor([] { return Find(QStringLiteral("breakdownTile")) != nullptr; }, 5000))
        return StepFailed("the breakdown list shows no tile");
    ClickCenter(Find(QStringLiteral("breakdownTile")));
    UserRecordDetailViewModel* detail = WaitForTop<UserRecordDetailViewModel>();
    if (!detail || !WaitFor([detail] { return !detail->TextA().isEmpty(); }, 10000))
        return StepFailed("a tapped breakdown row opened no detail");
    Save(out, name(QStringLiteral("breakdown-detail")));
    ClickCenter(Find(QStringLiteral("closeButton")));
    // Closing the detail must bring the list back on top before the tour navigates back from the
    // list.
    if (!WaitFor([] { return TopViewModel<UserRecordListViewModel>() != nullptr; }, 10000) || !GoTo(Routes::BackRoute))
        return StepFailed("the breakdown detail did not close");

    // The sectioned list as the count dashboard's row tap on an account opens it, over the
    // account's unit's count rows of this month as the count dashboard downloads them.
    AppSettings::EnsureReportPeriod();
    // Counts are downloaded for the first level-2 unit only, for the report period set just above;
    // a TaskWait result other than 1 is treated as failure.
    const QList<LinkedItemRow> units = LocalDatabase::Instance().GetLevel2Units();
    if (units.isEmpty() || TaskWait::Run(SyncService::DownloadLevel3Counts(AppSettings::ReportYear(), AppSettings::ReportMonth(),
                                                                             units.first().Code), 30000) != 1)
        return StepFailed("the count rows did not download");
    // The rows are read back from the local database rather than from the download result, as the
    // count dashboard does.
    const QList<CountSummaryRow> counts = LocalDatabase::Instance().GetCountSummaries(AppSettings::ReportYear(), AppSettings::ReportMonth());
    if (counts.isEmpty())
        return StepFailed("no count rows this month");
    const CountSummaryRow& account = counts.first();
    // The sectioned list route carries the level-3 section, the account's level-3 id, and its
    // level-2 and level-1 codes as the two text parameters.
    if (!GoTo(Routes::RouteQuery(Routes::SectionedListRoute, Routes::SectionQueryKey, DashboardLevel::Level3)
              + Routes::QueryPair(Routes::IdQueryKey, QString::number(account.Level3Id))
              + Routes::QueryPair(Routes::Text1QueryKey, account.Level2Code)
              + Routes::QueryPair(Routes::Text2QueryKey, account.Level1Code)))
        return StepFailed("the sectioned list did not open");
    SectionedListViewModel* sectioned = WaitForTop<SectionedListViewModel>();
    if (!sectioned || !WaitFor([sectioned] { return sectioned->KindOneItems()->Count() > 0; }, 10000))
        return StepFailed("the sectioned list shows no rows");
    Save(out, name(QStringLiteral("sectioned-list-kind1")));
    // Sections().value(1) gives an empty string when there is no second section; the kind-two list
    // must be visible right after the selection.
    if (!SelectSection(sectioned->Sections().value(1)) || !sectioned->IsKindTwoVisible())
        return StepFailed("the sectioned list's second section did not show");
    Save(out, name(QStringLiteral("sectioned-list-kind2")));
    ClickCenter(Find(QStringLiteral("closeButton")));
    // The sectioned list is closed when no SectionedListViewModel is on top any more.
    return WaitFor([] { return TopViewModel<SectionedListViewModel>() == nullptr; }, 10000) || StepFailed("the sectioned list did not close");
}

} // namespace

bool TourSections(const QString& out, const std::function<QString(const QString&)>& name, SectionsTourScope scope,
                  const std::function<bool(const QString& user)>& signInAs)
{
    // The None scope does nothing and succeeds.
    if (scope == SectionsTourScope::None)
        return true;
    // The basic scope tours only the current user, using the saved sign-in name as the screen-name
    // prefix.
    if (scope == SectionsTourScope::Basic)
        return TourUser(out, name, AppSettings::SignInUserName());
    if (!TourFull(out, name))
        return false;
    // The level-2 user, then the user with the own role and a level-2 list word, each after a
    // sign-out in the same app.
    for (const QString& user : {QStringLiteral("casey"), QStringLiteral("zoë")}) {
        // Each user is signed in and toured in turn; the first sign-in or tour that fails ends the
        // pass, and later users are skipped.
        if (!signInAs(user) || !TourUser(out, name, user))
            return false;
    }
    return true;
}
