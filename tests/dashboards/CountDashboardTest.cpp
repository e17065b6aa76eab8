#include "DashboardsFixture.h"

#include "core/DashboardLevel.h"
#include "core/SharedTexts.h"
#include "data/Formats.h"
#include "features/dashboards/CountDashboardViewModel.h"
#include "features/sections/list/SectionedListViewModel.h"
#include "platform/charts/ChartDisplay.h"
#include "platform/services/PlatformInfo.h"
#include "ui/shared/ColorDictionary.h"
#include "ui/shared/charts/BarLayout.h"
#include "ui/shared/charts/DashboardCharts.h"
#include "ui/shared/charts/SeriesChartBase.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

// Runs of pixels near `colour` along row y of the image, from column `from` up to `to`
// (excluded): each as its first column and the column after its last.
QList<std::pair<int, int>> ColourRuns(const QImage& image, int y, int from, int to, const QColor& colour)
{
    const auto near = [&](const QColor& pixel) {
        return std::abs(pixel.red() - colour.red()) <= 24 && std::abs(pixel.green() - colour.green()) <= 24
               && std::abs(pixel.blue() - colour.blue()) <= 24;
    };
    QList<std::pair<int, int>> runs;
    for (int x = from; x < to; ++x) {
        if (!near(image.pixelColor(x, y)))
            continue;
        if (runs.isEmpty() || runs.last().second != x)
            runs.append({x, x + 1});
        else
            runs.last().second = x + 1;
    }
    return runs;
}

class CountDashboard : public DashboardsFixture
{
protected:
    void TearDown() override
    {
        for (const char* name : {"FC_PLATFORM", "FC_DISPLAY_HEIGHT"})
            qunsetenv(name);
        ChartDisplay::SetWidth(std::nullopt);
        ChartDisplay::SetDensity(std::nullopt);
        DashboardsFixture::TearDown();
    }

    // Opens the page as the menu does and waits until its first load has ended.
    CountDashboardViewModel* Open()
    {
        GoTo(Routes::RouteQuery(Routes::CountDashboardRoute, Routes::IdQueryKey, QStringLiteral("0")));
        auto* vm = Top<CountDashboardViewModel>();
        EXPECT_NE(vm, nullptr);
        if (vm)
            WaitLoaded(vm);
        return vm;
    }

    // Every level of the role has its period caption once its load has ended.
    void WaitLoaded(CountDashboardViewModel* vm)
    {
        EXPECT_TRUE(quicktest::WaitFor([&] {
            for (const QString& section : vm->Sections()) {
                const int level = DashboardLevel::Number(section);
                const QString period = level == 1 ? vm->Level1PeriodText() : level == 2 ? vm->Level2PeriodText() : vm->Level3PeriodText();
                if (period.isEmpty())
                    return false;
            }
            return true;
        }));
        quicktest::WaitFor([] { return false; }, 100); // the last chart build and the selector settle
    }

    static CountSummary Count(const QString& level1, const QString& level2, qint32 account, qint32 kind, qint32 count,
                              qint32 month = 5)
    {
        return CountSummary{2024, month, level1, level2, level2 + QStringLiteral(" name"), {}, 0, 0, {},
                            account, account, QStringLiteral("Agent %1").arg(account), kind, count};
    }
};

TEST_F(CountDashboard, EachRoleSeesItsSectionsWithTotalsThatAreTheKindSums)
{
    StoreUnits();
    struct Case { const char* user; QStringList sections; const char* panel; };
    const Case cases[] = {
        {"alex", {DashboardLevel::Level1, DashboardLevel::Level2, DashboardLevel::Level3}, "level1Panel"},
        {"blair", {DashboardLevel::Level2, DashboardLevel::Level3}, "level2Panel"},
        {"casey", {DashboardLevel::Level3}, "level3Panel"},
        {"drew", {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        StartSignedInAs(QString::fromUtf8(c.user));
        CountDashboardViewModel* vm = Open();
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->Sections(), c.sections);
        for (const char* panel : {"level1Panel", "level2Panel", "level3Panel"}) {
            QQuickItem* item = scene->FindItem(QString::fromLatin1(panel), TopPage());
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->isVisible(), c.panel && qstrcmp(panel, c.panel) == 0) << panel;
        }
        for (const QString& section : c.sections) {
            const int level = DashboardLevel::Number(section);
            const QList<CountSummaryRow>& rows = vm->RowsOf(level);
            ASSERT_FALSE(rows.isEmpty()) << level;
            qint32 kind1 = 0, kind2 = 0;
            for (qsizetype i = 0; i < rows.size(); ++i) {
                kind1 += rows[i].CountKind1;
                kind2 += rows[i].CountKind2;
                if (i > 0) {
                    EXPECT_LE(rows[i - 1].Count, rows[i].Count); // smallest first
                }
            }
            const QString totals = level == 1 ? vm->Level1TotalsText() : level == 2 ? vm->Level2TotalsText() : vm->Level3TotalsText();
            EXPECT_EQ(totals, CountDashboardViewModel::TotalsLead + Formats::FormatNumber(kind1)
                                  + CountDashboardViewModel::TotalsMiddle + Formats::FormatNumber(kind2));
        }
        if (c.panel) {
            // Counts in the hundreds and thousands: every value whole in its axis column.
            ASSERT_TRUE(scene->WaitRendered());
            QQuickItem* axis = scene->FindItem(QStringLiteral("axisChartView"), scene->FindItem(QString::fromLatin1(c.panel)));
            EXPECT_EQ(quicktest::AxisColumnFault(scene->Grab(), axis, SeriesChartBase::AxisMarkLength), QString());
            scene->SavePng(QStringLiteral("count-dashboard-%1").arg(QString::fromUtf8(c.user)));
        }
    }
}

TEST_F(CountDashboard, CaptionsNameTheMonthInTheLanguageAndTheChosenUnits)
{
    StoreUnits();
    StartSignedInAs(QStringLiteral("alex"));
    // The update time of levels 1 and 2 in the language's general date and time.
    const std::tuple<QString, const char*, const char*> languages[] = {
        {Localization::DefaultLanguage, "May", R"(^\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} [AP]M$)"},
        {QStringLiteral("de"), "Mai", R"(^\d{2}\.\d{2}\.\d{4} \d{2}:\d{2}:\d{2}$)"}};
    for (const auto& [language, month, updated] : languages) {
        Localization::SetLanguage(language);
        CountDashboardViewModel* vm = Open();
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->Level1PeriodText(), CountDashboardViewModel::Level1PeriodLead + QString::fromUtf8(month)
                                              + SharedTexts::MonthSeparatorText + QStringLiteral("2024"));
        const DualTextItem& region = server->Data().Level1Units.first();
        EXPECT_EQ(vm->Level1UnitText(), SharedTexts::Level1UnitCaptionText + region.Name);
        EXPECT_EQ(AppSettings::ReportFilterC(), region.Code);
        EXPECT_TRUE(vm->Level1UpdateText().startsWith(SharedTexts::UpdateCaptionPrefix));
        EXPECT_TRUE(QRegularExpression(QString::fromLatin1(updated))
                        .match(vm->Level1UpdateText().mid(SharedTexts::UpdateCaptionPrefix.size()))
                        .hasMatch())
            << vm->Level1UpdateText().toStdString();
        GoTo(Routes::BackRoute);
    }
}

// A level-1 scope user gets its own unit, whatever code an earlier user left, and no request
// carries another unit's code.
TEST_F(CountDashboard, AScopedUserNeverLoadsAnotherUsersUnit)
{
    StoreUnits();
    StartSignedInAs(QStringLiteral("alex"));
    const DualTextItem other = server->Data().Level1Units.first();
    AppSettings::SetReportFilterC(other.Code);
    quicktest::Await(app->SignOut());
    StartSignedInAs(QStringLiteral("blair"));
    AppSettings::SetReportFilterC(other.Code); // also when sign-out did not forget it
    CountDashboardViewModel* vm = Open();
    ASSERT_NE(vm, nullptr);
    const SampleServer::User blair = DemoUser(QStringLiteral("blair"));
    const DualTextItem& own = server->Data().Level1Units.at(blair.account.Level1Id - 1);
    EXPECT_EQ(vm->Level1UnitText(), SharedTexts::Level1UnitCaptionText + own.Name);
    EXPECT_EQ(vm->Level1UnitRows()->size(), 1);
    for (const CountSummaryRow& row : vm->RowsOf(2))
        EXPECT_EQ(row.Level1Code, own.Code);
    EXPECT_EQ(RequestsEndingWith(QStringLiteral("/2024/5/") + other.Code), 0);
    EXPECT_EQ(RequestsEndingWith(QStringLiteral("level1/2024/5/") + own.Code), 1);
}

// Stored level-1 counts of May 2024, saved some hours before noon: which of them are loaded again.
TEST_F(CountDashboard, StaleMissingOrForcedRowsAreDownloadedAgain)
{
    StoreUnits();
    StartSignedInAs(QStringLiteral("alex"));
    const QString level1Path = QStringLiteral("counts/2024/5");
    struct Case { const char* what; std::optional<double> hoursOld; bool otherPeriodFirst; bool fail; int requests; };
    const Case cases[] = {
        {"24.0 h", 24.0, false, false, 1},
        {"23.9 h", 23.9, false, false, 0},
        {"future", -2.0, false, false, 0},
        {"missing", std::nullopt, false, false, 1},
        {"another period stored first, long ago", 1.0, true, false, 0},
        {"failed download keeps the stored rows", 30.0, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        database->ClearTable<CountSummaryRow>();
        if (c.otherPeriodFirst)
            StoreCounts({Count(QStringLiteral("OLD"), {}, 1, 1, 5, 4)}, Noon().addDays(-40));
        if (c.hoursOld)
            StoreCounts({Count(QStringLiteral("NORTH"), {}, 1, 1, 7), Count(QStringLiteral("NORTH"), {}, 1, 2, 3)},
                        Noon().addMSecs(qint64(-*c.hoursOld * 3600 * 1000)));
        if (c.fail)
            server->InjectFault(QStringLiteral("/api"), SampleServer::Fault::ErrorStatus, 500);
        const int before = RequestsEndingWith(level1Path);
        CountDashboardViewModel* vm = Open();
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(RequestsEndingWith(level1Path) - before, c.requests);
        if (c.hoursOld && (c.requests == 0 || c.fail)) {
            // The stored rows stay, with their own age in the caption.
            ASSERT_EQ(vm->RowsOf(1).size(), 1);
            EXPECT_EQ(vm->RowsOf(1).first().Level1Code, QStringLiteral("NORTH"));
            EXPECT_EQ(vm->Level1TotalsText(), CountDashboardViewModel::TotalsLead + "7" + CountDashboardViewModel::TotalsMiddle + "3");
        }
        EXPECT_TRUE(dialogs.CallsOf(RecordingDialogService::Kind::Alert).isEmpty());
        server->ClearFaults();
        GoTo(Routes::BackRoute);
    }

    // Opened again with fresh rows: no new request; a refresh forces one.
    CountDashboardViewModel* vm = Open();
    const int before = RequestsEndingWith(level1Path);
    GoTo(Routes::BackRoute);
    vm = Open();
    EXPECT_EQ(RequestsEndingWith(level1Path), before);
    vm->RefreshCommand();
    EXPECT_TRUE(quicktest::WaitFor([&] { return RequestsEndingWith(level1Path) == before + 1; }));
}

// A level whose month holds no rows shows zero totals and no update time, not the last month's.
TEST_F(CountDashboard, AnEmptyMonthShowsZeroTotalsAndNoUpdateTime)
{
    StoreUnits();
    StartSignedInAs(QStringLiteral("alex"));
    CountDashboardViewModel* vm = Open();
    ASSERT_NE(vm, nullptr);
    ASSERT_FALSE(vm->RowsOf(1).isEmpty());
    AppSettings::SetReportYear(2021); // the server has nothing then
    vm->RefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->Level1PeriodText().endsWith(QStringLiteral("2021")); }));
    EXPECT_TRUE(vm->RowsOf(1).isEmpty());
    EXPECT_EQ(vm->Level1TotalsText(), CountDashboardViewModel::TotalsLead + "0" + CountDashboardViewModel::TotalsMiddle + "0");
    EXPECT_TRUE(vm->Level1UpdateText().isEmpty());
}

// A level shown after the report month changed elsewhere loads that month's rows; the level-3
// reload chooses its level-2 unit first, so a code the list no longer holds is never asked for.
TEST_F(CountDashboard, AShownLevelBelongsToTheReportPeriod)
{
    StoreUnits();
    StartSignedInAs(QStringLiteral("alex"));
    CountDashboardViewModel* vm = Open();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(vm->Level3PeriodText().contains(QStringLiteral("May")));
    AppSettings::SetReportMonth(4); // as a filter applied on level 1 leaves it
    vm->RefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->Level1PeriodText().contains(QStringLiteral("April")); }));
    EXPECT_TRUE(vm->Level3PeriodText().contains(QStringLiteral("May"))) << "only the selected level reloads";

    AppSettings::SetReportFilterB(QStringLiteral("GONE"));
    vm->OnSectionChanged(DashboardLevel::Level3);
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->Level3PeriodText().contains(QStringLiteral("April")); }));
    EXPECT_EQ(RequestsEndingWith(QStringLiteral("/GONE")), 0);
    EXPECT_EQ(RequestsEndingWith(QStringLiteral("level2/2024/4/") + AppSettings::ReportFilterB()), 1);
    for (const CountSummaryRow& row : vm->RowsOf(3))
        EXPECT_EQ(row.Month, 4);

    // Shown again in its own period, it stays as it is.
    const int requests = int(server->RequestLog().size());
    vm->OnSectionChanged(DashboardLevel::Level1);
    vm->OnSectionChanged(DashboardLevel::Level3);
    quicktest::WaitFor([] { return false; }, 200);
    EXPECT_EQ(int(server->RequestLog().size()), requests);
}

// The row tap hands the sectioned list its four values as they are, whatever the codes hold.
TEST_F(CountDashboard, ARowTapSendsSectionIdAndCodesUnchanged)
{
    StoreUnits();
    StartSignedInAs(QStringLiteral("alex"));
    const QString level1 = QStringLiteral("N&1=2 %41#");
    const QString level2 = QStringLiteral("D 2&x=%20");
    StoreCounts({Count(level1, level2, 1007, 1, 4)}, Noon());
    CountDashboardViewModel* vm = Open();
    ASSERT_NE(vm, nullptr);
    const auto row = std::find_if(vm->RowsOf(1).begin(), vm->RowsOf(1).end(),
                                  [&](const CountSummaryRow& r) { return r.Level1Code == level1; });
    ASSERT_NE(row, vm->RowsOf(1).end());
    QQuickItem* dashboard = TopPage();
    vm->OpenItemCommand(1, int(row - vm->RowsOf(1).begin()));
    ASSERT_TRUE(quicktest::WaitFor([&] { return TopPage() != dashboard; }));
    auto* list = Top<SectionedListViewModel>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Mode(), DashboardLevel::Level1);
    EXPECT_EQ(list->UserId(), 0);
    EXPECT_EQ(list->Level2Code(), QString());
    EXPECT_EQ(list->Level1Code(), level1);

    // A row that is gone, or no row, does nothing.
    GoTo(Routes::BackRoute);
    QQuickItem* again = TopPage();
    vm->OpenItemCommand(1, 999);
    vm->OpenItemCommand(1, QVariant());
    quicktest::WaitFor([] { return false; }, 200);
    EXPECT_EQ(TopPage(), again);
}

// Chart widths and label limits follow the row count, whatever the platform; the lists the display.
TEST_F(CountDashboard, ChartWidthsAndLabelsFollowTheRowCount)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    struct Case { int rows; const char* platform; const char* height; int labelLength; int listHeight; };
    const Case cases[] = {
        {6, "android", "1717", 6, 190}, // the pair fits whole
        {7, "android", "1718", 4, 335}, // a cut at 5 would split it: one unit fewer
        {7, "ios", "2532", 4, 335},
        {9, "ios", "1334", 4, 190},
        {12, "ios", "2532", 4, 335},
    };
    StoreUnits();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " " + c.platform);
        qputenv("FC_PLATFORM", c.platform);
        qputenv("FC_DISPLAY_HEIGHT", c.height);
        PlatformInfo::Instance()->Reload();
        database->ClearTable<CountSummaryRow>();
        QList<CountSummary> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.append(Count(QStringLiteral("ABCD") + emoji + QStringLiteral("-%1").arg(i), {}, i + 1, 1, i + 1));
        StoreCounts(rows, Noon());
        StartSignedInAs(QStringLiteral("alex"));
        CountDashboardViewModel* vm = Open();
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->Level1ChartWidth(), DashboardCharts::ChartWidth(c.rows));
        EXPECT_EQ(vm->ListHeight(), c.listHeight);
        auto* chart = qobject_cast<SeriesChartBase*>(vm->Level1Chart());
        ASSERT_NE(chart, nullptr);
        ASSERT_EQ(chart->Series().size(), 2);
        ASSERT_EQ(chart->Series()[0].size(), c.rows);
        for (const ChartEntry& entry : chart->Series()[0]) {
            EXPECT_EQ(entry.Label.size(), c.labelLength);
            EXPECT_FALSE(entry.Label.back().isHighSurrogate());
        }
        if (c.rows == 12)
            scene->SavePng(QStringLiteral("count-dashboard-widened"));
    }
}

// Every bar of a level whole and reachable in its scrolling view at the display's density, and
// the scroll ends a little after the last bar, not further.
TEST_F(CountDashboard, EveryBarIsWholeAndTheScrollEndsAfterTheLast)
{
    struct Case { int rows; double displayWidth; double density; QSize window; };
    const Case cases[] = {
        {8, 750, 2, {375, 667}}, // a small phone
        {12, 1170, 3, {390, 844}},
        {6, 750, 2, {375, 667}},
    };
    StoreUnits();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rows) + " at density " + std::to_string(c.density));
        ChartDisplay::SetWidth(c.displayWidth);
        ChartDisplay::SetDensity(c.density);
        database->ClearTable<CountSummaryRow>();
        QList<CountSummary> rows;
        for (int i = 0; i < c.rows; ++i)
            rows.append(Count(QStringLiteral("R%1").arg(i), {}, i + 1, 1, 10)); // equal bars, no second series
        StoreCounts(rows, Noon());
        StartSignedInAs(QStringLiteral("alex"));
        scene->Window()->resize(c.window);
        CountDashboardViewModel* vm = Open();
        ASSERT_NE(vm, nullptr);
        QQuickItem* view = scene->FindItem(QStringLiteral("barChartView"), scene->FindItem(QStringLiteral("level1Panel")));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(scene->WaitRendered());
        auto* chart = qobject_cast<SeriesChartBase*>(vm->Level1Chart());
        ASSERT_NE(chart, nullptr);
        const QRectF area = view->mapRectToScene(QRectF(0, 0, view->width(), view->height()));
        const qreal last = view->property("contentWidth").toReal() - view->width();
        // A line through the middle of the plot crosses every bar.
        const int y = int(area.top() + (chart->HeaderHeight() + chart->Origin()) / 2 / c.density);
        const int left = int(std::ceil(area.left()));
        const int right = int(std::floor(area.right())); // the first column right of the view
        QList<qreal> whole; // left edges of the bars seen whole, in content units
        int lastRight = 0;
        for (const qreal x : {0.0, last / 2, last}) {
            view->setProperty("contentX", x);
            ASSERT_TRUE(scene->WaitRendered());
            const QList<std::pair<int, int>> bars = ColourRuns(scene->Grab(), y, left, right, ColorDictionary::Primary());
            for (const auto& [first, end] : bars) {
                if (first == left || end == right)
                    continue; // cut at the view's edge
                const qreal at = first - area.left() + x;
                if (std::none_of(whole.begin(), whole.end(), [&](qreal seen) { return std::abs(seen - at) < 2; }))
                    whole.append(at);
            }
            lastRight = bars.isEmpty() ? 0 : bars.last().second;
        }
        EXPECT_EQ(whole.size(), c.rows) << "bars seen whole";
        // Scrolled to its end, the view shows the last bar whole and no more than the gap after it.
        EXPECT_LT(lastRight, right);
        EXPECT_LE(right - lastRight, BarLayout::Spacing / c.density + 2);
        if (c.rows == 8)
            scene->SavePng(QStringLiteral("count-dashboard-8-bars-scrolled"));
    }
}

// The page goes while its download still runs: nothing is written afterwards, nothing recorded.
TEST_F(CountDashboard, APageClosedMidDownloadWritesNothing)
{
    StoreUnits();
    StartSignedInAs(QStringLiteral("alex"));
    server->InjectFault(QStringLiteral("/api"), SampleServer::Fault::Delay, 400);
    GoTo(Routes::RouteQuery(Routes::CountDashboardRoute, Routes::IdQueryKey, QStringLiteral("0")));
    QPointer<CountDashboardViewModel> vm = Top<CountDashboardViewModel>();
    ASSERT_TRUE(vm);
    GoTo(Routes::BackRoute);
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm.isNull(); }));
    quicktest::WaitFor([] { return false; }, 800);
    EXPECT_TRUE(dialogs.CallsOf(RecordingDialogService::Kind::Alert).isEmpty());
}

} // namespace
