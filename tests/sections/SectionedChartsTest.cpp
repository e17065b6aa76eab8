#include "SectionsFixture.h"

#include "SectionTexts.h"
#include "core/DashboardLevel.h"
#include "core/SharedTexts.h"
#include "data/Formats.h"
#include "data/RoleScope.h"
#include "features/sections/charts/SectionFilterViewModel.h"
#include "features/sections/charts/SectionedChartsViewModel.h"
#include "features/sections/detail/RowDetailViewModel.h"
#include "ui/shared/charts/DashboardCharts.h"
#include "platform/services/PlatformInfo.h"
#include "platform/charts/RecordingCanvas.h"
#include "ui/shared/charts/ChartTexts.h"
#include "ui/shared/charts/SeriesBarChartKeyed.h"

namespace {

class SectionedCharts : public SectionsFixture
{
protected:
    void TearDown() override
    {
        qunsetenv("FC_PLATFORM");
        qunsetenv("FC_DISPLAY_HEIGHT");
        PlatformInfo::Instance()->Reload();
        SectionsFixture::TearDown();
    }

    void SyncUnits()
    {
        ASSERT_EQ(quicktest::Await(SyncService::DownloadLevel1Units()), 1);
        ASSERT_EQ(quicktest::Await(SyncService::DownloadLevel2Units()), 1);
    }

    // The server's breakdown rows, stored at savedAt.
    void SyncBreakdowns(const QDateTime& savedAt)
    {
        Clock::SetFixedNow(savedAt);
        ASSERT_EQ(quicktest::Await(SyncService::DownloadBreakdownRows()), 1);
        Clock::SetFixedNow(Noon());
    }

    // Two level-1 units, one level-2 unit under the first and the given rows, stored.
    void StoreUnitsAndRows(const QList<AmountBreakdownRow>& rows)
    {
        database->ClearTable<DualTextItemRow>();
        database->ClearTable<LinkedItemRow>();
        for (qint32 id : {1, 2}) {
            DualTextItemRow unit;
            unit.Id = id;
            unit.Name = QStringLiteral("Region %1").arg(id);
            orm::Insert(database->Connection(), unit);
        }
        LinkedItemRow unit;
        unit.Id = 11;
        unit.ParentId = 1;
        unit.Name = QStringLiteral("District 11");
        orm::Insert(database->Connection(), unit);
        StoreBreakdowns(rows);
    }

    // Opens the page as the menu does; answers once its first load has ended (for a role
    // with sections: once the charts are built).
    SectionedChartsViewModel* Open(bool charted = true)
    {
        GoTo(Routes::RouteQuery(Routes::SectionedChartsRoute, Routes::IdQueryKey, QStringLiteral("0")));
        SectionedChartsViewModel* vm = Top<SectionedChartsViewModel>();
        if (vm && charted) {
            EXPECT_TRUE(quicktest::WaitFor([&] { return vm->ScrollingChart() != nullptr; }));
        }
        return vm;
    }

    // Picks a section in the page's selector, as a tap does.
    void SelectSection(const QString& section)
    {
        QQuickItem* selector = scene->FindItem(QStringLiteral("sectionSelector"));
        ASSERT_NE(selector, nullptr);
        QMetaObject::invokeMethod(selector, "select", Q_ARG(QVariant, section));
    }

    static QList<qint32> Ids(const RowListModel* rows, qint32 AmountBreakdown::*id)
    {
        QList<qint32> ids;
        for (int i = 0; i < rows->Count(); ++i)
            ids << rows->At<AmountBreakdownRow>(i)->*id;
        return ids;
    }

    // n users of level-2 unit 11, the first's share of amount 1 given by its amounts.
    static QList<AmountBreakdownRow> Users(int n)
    {
        QList<AmountBreakdownRow> rows;
        for (int u = 0; u < n; ++u)
            rows << Breakdown(1, 11, 2001 + u, QStringLiteral("Item"), {u + 1, 1, 1, 1});
        return rows;
    }
};

// The role decides the sections and the units offered; the stored units are written back.
TEST_F(SectionedCharts, RolesOfferTheirSections)
{
    struct Case { const char* user; QStringList sections; };
    const Case cases[] = {{"alex", {DashboardLevel::Level1, DashboardLevel::Level2}},
                          {"blair", {DashboardLevel::Level1, DashboardLevel::Level2}},
                          {"casey", {DashboardLevel::Level2}},
                          {"drew", {}},
                          {"finley", {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.user);
        StartSignedInAs(QString::fromUtf8(c.user));
        SyncUnits();
        database->ClearTable<AmountBreakdownRow>();
        const int requests = BreakdownRequests();
        dialogs.calls.clear();
        SectionedChartsViewModel* vm = Open(!c.sections.isEmpty());
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->Sections(), c.sections);
        EXPECT_EQ(dialogs.CallsOf(RecordingDialogService::Kind::ShowLoading).size(), 1);
        EXPECT_FALSE(dialogs.loadingVisible);
        if (c.sections.isEmpty()) {
            EXPECT_EQ(BreakdownRequests(), requests);
            EXPECT_EQ(vm->Level2Rows()->Count(), 0);
            continue;
        }
        EXPECT_EQ(BreakdownRequests(), requests + 1) << "the first load downloads, the second finds fresh rows";
        const RoleScope::Viewer viewer = RoleScope::Viewer::Current();
        for (const LinkedItemRow& unit : vm->Level2Units()) {
            if (viewer.foldedRole == RoleWords::Level2Scope) {
                EXPECT_EQ(unit.Id, viewer.level2Id);
            }
            if (viewer.foldedRole == RoleWords::Level1Scope) {
                EXPECT_EQ(unit.ParentId, viewer.level1Id);
            }
        }
        if (viewer.foldedRole == RoleWords::Level1Scope) {
            ASSERT_EQ(vm->Level1Units().size(), 1);
            EXPECT_EQ(vm->Level1Units().first().Id, viewer.level1Id);
        }
        ASSERT_FALSE(vm->Level2Units().isEmpty());
        EXPECT_EQ(AppSettings::SectionFilterIdA(), vm->Level2Units().first().Id);
        ASSERT_GT(vm->Level2Rows()->Count(), 0);
        for (qint32 unit : Ids(vm->Level2Rows(), &AmountBreakdown::Id3))
            EXPECT_EQ(unit, AppSettings::SectionFilterIdA());
        EXPECT_EQ(vm->Level2InfoText1(), SharedTexts::Level2UnitCaptionText + vm->Level2Units().first().Name);
        EXPECT_EQ(vm->Level2HeaderText(), SectionTexts::AgentsHeading);
        EXPECT_TRUE(vm->Level2InfoText2().startsWith(SectionTexts::TotalCaptionPrefix));
        EXPECT_EQ(vm->UpdatedText(), SharedTexts::UpdateCaptionPrefix + Formats::FormatDateTime(Noon()));
        // The selector reports its first section: its panel shows untapped.
        EXPECT_EQ(vm->IsLevel1Visible(), c.sections.first() == DashboardLevel::Level1);
        EXPECT_EQ(vm->IsLevel2Visible(), c.sections.first() == DashboardLevel::Level2);
        ASSERT_TRUE(scene->WaitRendered());
        scene->SavePng(QStringLiteral("sectioned-charts-") + QString::fromUtf8(c.user));
        GoTo(Routes::BackRoute);
    }
}

// Rows are stale from 24 hours on; a refresh always downloads; a failed download keeps the
// stored rows and their captions.
TEST_F(SectionedCharts, StalenessRefreshAndAFailedDownload)
{
    StartSignedInAs(QStringLiteral("alex"));
    SyncUnits();
    struct Case { qint64 ageMinutes; int downloads; };
    for (const Case& c : {Case{24 * 60, 1}, Case{24 * 60 - 1, 0}}) {
        SCOPED_TRACE(c.ageMinutes);
        SyncBreakdowns(Noon().addSecs(-60 * c.ageMinutes));
        const int requests = BreakdownRequests();
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(BreakdownRequests(), requests + c.downloads);
        GoTo(Routes::BackRoute);
    }
    EXPECT_FALSE(DashboardCharts::IsStale(DashboardCharts::Newest(QList<AmountBreakdownRow>{}), Noon()));

    SyncBreakdowns(Noon().addDays(-3));
    server->InjectFault(QStringLiteral("/api/"), SampleServer::Fault::ErrorStatus, 500);
    SectionedChartsViewModel* vm = Open();
    ASSERT_NE(vm, nullptr);
    EXPECT_GT(vm->Level1Rows()->Count(), 0);
    EXPECT_EQ(vm->UpdatedText(), SharedTexts::UpdateCaptionPrefix + Formats::FormatDateTime(Noon().addDays(-3)));
    EXPECT_EQ(vm->Level1HeaderText(), SectionTexts::DistrictsHeading);
    EXPECT_TRUE(dialogs.CallsOf(RecordingDialogService::Kind::Alert).isEmpty());

    server->ClearFaults();
    const int requests = BreakdownRequests();
    vm->RefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] {
        return vm->UpdatedText() == SharedTexts::UpdateCaptionPrefix + Formats::FormatDateTime(Noon());
    }));
    EXPECT_EQ(BreakdownRequests(), requests + 1);
    EXPECT_FALSE(dialogs.loadingVisible);

    // A section that is neither name changes no panel and refreshes nothing.
    vm->OnSectionChanged(QStringLiteral("Elsewhere"));
    EXPECT_TRUE(vm->IsLevel1Visible());
    vm->RefreshCommand();
    EXPECT_EQ(BreakdownRequests(), requests + 1);
}

// The crowded unit's nine and more users widen the bars chart; the filter popup then picks
// the unit without rows, whose total is zero, not the previous unit's, and whose chart fills its view.
TEST_F(SectionedCharts, FilterPopupPicksAnotherUnit)
{
    StartSignedInAs(QStringLiteral("alex"));
    SyncUnits();
    PopupService::SetCurrent(nullptr);
    SectionedChartsViewModel* vm = Open();
    ASSERT_NE(vm, nullptr);
    SelectSection(DashboardLevel::Level2);
    const int users = vm->Level2Rows()->Count();
    ASSERT_GE(users, 9);
    EXPECT_EQ(vm->ChartWidth(), DashboardCharts::ChartWidth(users));
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("sectioned-charts-level2"));
    // Percent values whole in the axis column; no value text on another, as the bars view draws them.
    QQuickItem* panel = scene->FindItem(QStringLiteral("level2Panel"));
    EXPECT_EQ(quicktest::AxisColumnFault(scene->Grab(), scene->FindItem(QStringLiteral("axisChartView"), panel),
                                         SeriesChartBase::AxisMarkLength),
              QString());
    QQuickItem* bars = scene->FindItem(QStringLiteral("barChartView"), panel);
    ASSERT_NE(bars, nullptr);
    RecordingCanvas canvas;
    auto* chart = qobject_cast<SeriesBarChartKeyed*>(vm->ScrollingChart());
    ASSERT_NE(chart, nullptr);
    chart->Draw(canvas, int(bars->property("contentWidth").toReal()), int(bars->height()));
    QList<QRectF> values;
    for (const RecordingCanvas::Call& text : canvas.Calls(RecordingCanvas::Kind::Text)) {
        if (text.Text.endsWith(ChartTexts::PercentSuffixText))
            values << QRectF(text.A, text.B - ChartTextAscent(text.Paint.TextSize),
                             MeasureChartText(text.Text, text.Paint.TextSize).width(), ChartTextAscent(text.Paint.TextSize));
    }
    ASSERT_EQ(values.size(), 2 * users);
    for (qsizetype i = 0; i < values.size(); ++i) {
        for (qsizetype j = 0; j < i; ++j)
            EXPECT_FALSE(values[i].intersects(values[j])) << "value text " << i << " on " << j;
    }

    vm->FilterCommand();
    QQuickItem* popup = nullptr;
    ASSERT_TRUE(quicktest::WaitFor([&] { return (popup = scene->FindItem(QStringLiteral("applyButton"))) != nullptr; }));
    auto* filter = qobject_cast<SectionFilterViewModel*>(
        QuickPopupService::Instance()->OpenPopup()->property("vm").value<QObject*>());
    ASSERT_NE(filter, nullptr);
    EXPECT_TRUE(filter->IsLevel2PickerVisible());
    EXPECT_EQ(filter->SelectedLevel2Index(), 0) << "the shown unit is preselected";
    const LinkedItemRow empty = vm->Level2Units().last();
    filter->SetSelectedLevel2Index(int(vm->Level2Units().size()) - 1);
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("sectioned-charts-filter"));
    ASSERT_TRUE(scene->Click(QStringLiteral("applyButton")));

    ASSERT_TRUE(quicktest::WaitFor([&] { return vm->Level2Rows()->Count() == 0; }));
    EXPECT_EQ(AppSettings::SectionFilterIdA(), empty.Id);
    EXPECT_EQ(vm->Level2InfoText1(), SharedTexts::Level2UnitCaptionText + empty.Name);
    ASSERT_TRUE(quicktest::WaitFor([&] {
        return vm->Level2InfoText2() == SectionTexts::TotalCaptionPrefix + Formats::FormatAmount(Decimal());
    }));
    EXPECT_EQ(vm->ChartWidth(), 0);
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("sectioned-charts-empty-unit"));
}

// A tile hands its row to the page; the row detail reads it again by the section's query.
TEST_F(SectionedCharts, RowTapsOpenTheRowDetail)
{
    StartSignedInAs(QStringLiteral("alex"));
    SyncUnits();
    SectionedChartsViewModel* vm = Open();
    ASSERT_NE(vm, nullptr);
    struct Case { QString section; const char* panel; };
    for (const Case& c : {Case{DashboardLevel::Level1, "level1Panel"}, Case{DashboardLevel::Level2, "level2Panel"}}) {
        SCOPED_TRACE(c.section.toStdString());
        SelectSection(c.section);
        WaitForShell();
        // Level 1 has no chart of its own: its panel leaves out the chart row, blank space included.
        const QQuickItem* chartRow = scene->FindItem(QStringLiteral("chartRow"), scene->FindItem(QString::fromUtf8(c.panel)));
        ASSERT_NE(chartRow, nullptr);
        EXPECT_EQ(chartRow->isVisible(), c.section == DashboardLevel::Level2);
        QQuickItem* tile = scene->FindItem(QStringLiteral("breakdownTile"), scene->FindItem(QString::fromUtf8(c.panel)));
        ASSERT_NE(tile, nullptr);
        scene->Click(scene->CenterOf(tile));
        ASSERT_TRUE(quicktest::WaitFor([&] { return Top<RowDetailViewModel>() != nullptr; }));
        RowDetailViewModel* detail = Top<RowDetailViewModel>();
        ASSERT_TRUE(quicktest::WaitFor([&] { return !detail->Items().isEmpty(); }));
        const bool byUser = c.section == DashboardLevel::Level2;
        const AmountBreakdownRow* row = (byUser ? vm->Level2Rows() : vm->Level1Rows())->At<AmountBreakdownRow>(0);
        EXPECT_EQ(detail->Section(), c.section);
        EXPECT_EQ(detail->Id(), byUser ? row->Id4 : row->Id3);
        EXPECT_EQ(detail->Title(), byUser ? row->Text4 : row->Text3);
        EXPECT_EQ(detail->Items().value(QStringLiteral("TotalText")).toString(), row->TotalText());
        WaitForShell();
        scene->SavePng(QStringLiteral("row-detail-") + QString::fromUtf8(c.panel));
        detail->CloseCommand();
        ASSERT_TRUE(quicktest::WaitFor([&] { return Top<SectionedChartsViewModel>() == vm; }));
    }

    // No row with the id: an empty page that still closes.
    GoTo(Routes::RouteQuery(Routes::RowDetailRoute, Routes::IdQueryKey, QStringLiteral("999"))
         + Routes::QueryPair(Routes::SectionQueryKey, DashboardLevel::Level2)
         + Routes::QueryPair(Routes::Number1QueryKey, QString::number(AppSettings::SectionFilterIdA()))
         + Routes::QueryPair(Routes::Number2QueryKey, QStringLiteral("0")));
    RowDetailViewModel* missing = Top<RowDetailViewModel>();
    ASSERT_NE(missing, nullptr);
    ASSERT_TRUE(quicktest::WaitFor([&] { return !missing->IsBusy(); }));
    EXPECT_TRUE(missing->Items().isEmpty());
    EXPECT_TRUE(missing->Title().isEmpty());
    missing->CloseCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<SectionedChartsViewModel>() == vm; }));
}

// Four whole percentages per user, halves to the even neighbour; a zero total gives zeros.
TEST_F(SectionedCharts, PercentagesRoundHalvesToEven)
{
    struct Case { qint64 amount, total; qint32 percent; };
    // A credit rounds the same way; a share beyond 32 bits (a tiny total) stops at their ends.
    constexpr qint32 top = std::numeric_limits<qint32>::max();
    constexpr qint32 bottom = std::numeric_limits<qint32>::min();
    for (const Case& c : {Case{125, 1000, 12}, Case{135, 1000, 14}, Case{12499, 100000, 12}, Case{5, 0, 0},
                          Case{150, 100, 150}, Case{-25, 1000, -2}, Case{-35, 1000, -4},
                          Case{30000000000, 1, top}, Case{-30000000000, 1, bottom}}) {
        SCOPED_TRACE(c.amount);
        const AmountBreakdownRow row = Breakdown(1, 11, 1, {}, {c.amount, c.amount}, c.total);
        EXPECT_EQ(SectionedChartsViewModel::Percentages(row), (std::array<qint32, 4>{c.percent, c.percent, 0, 0}));
    }
}

// The bars chart is as wide as its bars need, on every platform; both charts share the four
// series, the scale chart draws only its axis.
TEST_F(SectionedCharts, ChartsWidenForTheirBarsAndShareTheirSeries)
{
    StartSignedInAs(QStringLiteral("alex"));
    server->InjectFault(QStringLiteral("/api/"), SampleServer::Fault::ErrorStatus, 500);
    struct Case { const char* platform; int rows; };
    for (const Case& c : {Case{"android", 8}, Case{"linux", 8}, Case{"linux", 9}}) {
        SCOPED_TRACE(std::string(c.platform) + " " + std::to_string(c.rows));
        qputenv("FC_PLATFORM", c.platform);
        PlatformInfo::Instance()->Reload();
        StoreUnitsAndRows(Users(c.rows));
        SectionedChartsViewModel* vm = Open();
        ASSERT_NE(vm, nullptr);
        EXPECT_EQ(vm->ChartWidth(), DashboardCharts::ChartWidth(c.rows));
        auto* bars = qobject_cast<SeriesBarChartKeyed*>(vm->ScrollingChart());
        auto* scale = qobject_cast<SeriesBarChartKeyed*>(vm->FixedChart());
        ASSERT_TRUE(bars && scale);
        ASSERT_EQ(bars->Series().size(), 4);
        EXPECT_EQ(bars->Series(), scale->Series());
        EXPECT_EQ(bars->Series()[0].size(), c.rows);
        EXPECT_TRUE(bars->HideAxis());
        EXPECT_TRUE(scale->AxisOnly());
        EXPECT_EQ(bars->LegendTextSize(), 24);
        EXPECT_EQ(bars->LabelOrientation(), 1);
        EXPECT_FALSE(bars->Animated());
        GoTo(Routes::BackRoute);
    }
}

// The list height follows the display: 0.35 of it, truncated, above 600 gives the taller lists.
TEST_F(SectionedCharts, ListHeightFollowsTheDisplay)
{
    for (auto [height, list] : {std::pair{"1717", 190}, std::pair{"1718", 335}}) {
        qputenv("FC_DISPLAY_HEIGHT", height);
        PlatformInfo::Instance()->Reload();
        SectionedChartsViewModel vm;
        EXPECT_EQ(vm.ListHeight(), list) << height;
    }
}

// A role whose unit is not stored sees no rows: the stored id (maybe another user's) is never
// queried, and the total shows zero.
TEST_F(SectionedCharts, NoPermittedUnitShowsNoRows)
{
    StartSignedInAs(QStringLiteral("casey"));
    server->InjectFault(QStringLiteral("/api/"), SampleServer::Fault::ErrorStatus, 500);
    StoreUnitsAndRows(Users(3)); // unit 11 is not casey's
    AppSettings::SetSectionFilterIdA(11);
    SectionedChartsViewModel* vm = Open();
    ASSERT_NE(vm, nullptr);
    EXPECT_TRUE(vm->Level2Units().isEmpty());
    EXPECT_EQ(vm->Level2Rows()->Count(), 0);
    EXPECT_EQ(vm->Level2InfoText2(), SectionTexts::TotalCaptionPrefix + Formats::FormatAmount(Decimal()));
    EXPECT_EQ(AppSettings::SectionFilterIdA(), 11);
}

// The page may close while its download or its popup waits: the work ends without touching it.
TEST_F(SectionedCharts, ClosedWhileItsDownloadOrPopupWaits)
{
    StartSignedInAs(QStringLiteral("alex"));
    SyncUnits();
    server->InjectFault(QStringLiteral("/api/"), SampleServer::Fault::Delay, 600);
    QPointer<SectionedChartsViewModel> vm = Open(false);
    ASSERT_NE(vm, nullptr);
    // The local steps end under the loading indicator, which blocks input; then the download.
    ASSERT_TRUE(quicktest::WaitFor([&] { return !dialogs.loadingVisible; }));
    GoTo(Routes::BackRoute);
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm.isNull(); }));
    ASSERT_TRUE(quicktest::WaitFor([&] { return !database->GetBreakdownRows(0, 0, 0, QString()).isEmpty(); }));
    server->ClearFaults();

    PopupService::SetCurrent(nullptr);
    vm = Open();
    ASSERT_NE(vm, nullptr);
    vm->FilterCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("applyButton")) != nullptr; }));
    GoTo(Routes::BackRoute);
    ASSERT_TRUE(quicktest::WaitFor([&] { return vm.isNull(); }));
    const int requests = BreakdownRequests();
    ASSERT_TRUE(scene->Click(QStringLiteral("applyButton")));
    ASSERT_TRUE(quicktest::WaitFor([&] { return QuickPopupService::Instance()->OpenPopup() == nullptr; }));
    EXPECT_EQ(BreakdownRequests(), requests) << "nothing reloads for a closed page";
}

} // namespace
