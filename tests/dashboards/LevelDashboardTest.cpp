#include "DashboardsFixture.h"

#include "features/dashboards/AmountDashboardViewModel.h"
#include "features/dashboards/CountDashboardViewModel.h"
#include "platform/toolkit/DialogService.h"
#include "server/SyncService.h"
#include "tests/HeldReader.h"

#include <QTest>

#include <memory>

namespace {

class LevelDashboard : public DashboardsFixture
{
protected:
    int ReportRequests() const
    {
        int count = 0;
        for (const QJsonObject& line : server->RequestLog())
            count += line.value(QStringLiteral("path")).toString().contains(QStringLiteral("/reports/"));
        return count;
    }

    // Both dashboards, each made outside a page.
    using Make = std::function<std::unique_ptr<LevelDashboardViewModel>()>;
    static std::vector<std::pair<const char*, Make>> Dashboards()
    {
        return {{"count", [] { return std::make_unique<CountDashboardViewModel>(); }},
                {"amount", [] { return std::make_unique<AmountDashboardViewModel>(); }}};
    }
};

// A view model that outlives its session (held elsewhere than by its page) while its first
// download waits: once the session ends, the load changes neither the view model nor the
// settings, and asks the server for nothing more.
TEST_F(LevelDashboard, ALoadEndingAfterSignOutChangesNothing)
{
    for (const auto& [name, make] : Dashboards()) {
        SCOPED_TRACE(name);
        StoreUnits();
        StartSignedInAs(QStringLiteral("alex"));
        server->InjectFault(QStringLiteral("/api"), SampleServer::Fault::Delay, 600);
        const int before = ReportRequests();
        std::unique_ptr<LevelDashboardViewModel> vm = make();
        ASSERT_TRUE(quicktest::WaitFor([&] { return ReportRequests() == before + 1; }));
        ASSERT_FALSE(AppSettings::ReportFilterC().isEmpty()); // chosen before the first level loads
        app->SignOut();
        QTest::qWait(1200);
        server->ClearFaults();
        EXPECT_EQ(ReportRequests(), before + 1);
        EXPECT_TRUE(vm->Level1PeriodText().isEmpty());
        EXPECT_EQ(vm->Level1Rows()->Count(), 0);
        EXPECT_TRUE(vm->Level2UnitText().isEmpty()) << "no list of the next level was chosen";
        EXPECT_EQ(AppSettings::ReportFilterB(), QString());
        EXPECT_EQ(AppSettings::ReportFilterC(), QString());
        EXPECT_EQ(AppSettings::ReportYear(), 0);
    }
}

// Signed out while the first store read is still on the reader: nothing of the ended session
// is chosen, shown or asked for, and the loading indicator is hidden again.
TEST_F(LevelDashboard, AReadEndingAfterSignOutChangesNothing)
{
    for (const auto& [name, make] : Dashboards()) {
        SCOPED_TRACE(name);
        StoreUnits();
        StartSignedInAs(QStringLiteral("alex"));
        const int before = ReportRequests();
        const auto covers = [&] {
            return dialogs.CallsOf(RecordingDialogService::Kind::ShowLoading).size()
                   - dialogs.CallsOf(RecordingDialogService::Kind::HideLoading).size();
        };
        HeldReader hold;
        std::unique_ptr<LevelDashboardViewModel> vm = make();
        EXPECT_EQ(covers(), 1) << "the loading indicator shows while the store is read";
        app->SignOut();
        hold.Release();
        QTest::qWait(300);
        EXPECT_EQ(ReportRequests(), before);
        EXPECT_TRUE(vm->Level1UnitText().isEmpty());
        EXPECT_EQ(vm->Level1Rows()->Count(), 0);
        EXPECT_EQ(AppSettings::ReportFilterC(), QString());
        EXPECT_TRUE(quicktest::WaitFor([&] { return covers() == 0; })); // a busy machine hands the read over late
    }
}

// Two refreshes in a row: the first one's level is dropped for the second's, so the level is
// asked for and captioned once, for the month of the newer load.
TEST_F(LevelDashboard, AnOvertakenLevelLoadIsDropped)
{
    StoreUnits();
    StartSignedInAs(QStringLiteral("alex"));
    GoTo(Routes::RouteQuery(Routes::CountDashboardRoute, Routes::IdQueryKey, QStringLiteral("0")));
    auto* vm = Top<CountDashboardViewModel>();
    ASSERT_NE(vm, nullptr);
    ASSERT_TRUE(quicktest::WaitFor([&] { return !vm->Level3PeriodText().isEmpty(); }));
    quicktest::WaitFor([] { return false; }, 200);
    QStringList periods;
    QObject::connect(vm, &CountDashboardViewModel::Level1PeriodTextChanged, vm,
                     [&] { periods << vm->Level1PeriodText(); });
    const int before = ReportRequests();
    // Both loads read their lookup list, then their rows, each step while the other's waits.
    auto lists = std::make_unique<HeldReader>();
    AppSettings::SetReportMonth(4);
    vm->RefreshCommand();
    AppSettings::SetReportMonth(3);
    vm->RefreshCommand();
    HeldReader rows;
    lists.reset();
    QTest::qWait(200);
    rows.Release();
    ASSERT_TRUE(quicktest::WaitFor([&] { return !periods.isEmpty(); }));
    quicktest::WaitFor([] { return false; }, 300);
    EXPECT_EQ(ReportRequests(), before + 1);
    EXPECT_EQ(RequestsEndingWith(QStringLiteral("counts/2024/3")), 1);
    ASSERT_EQ(periods.size(), 1);
    EXPECT_TRUE(periods.first().contains(Localization::GetMonthName(3)));
    for (const CountSummaryRow& row : vm->RowsOf(1))
        EXPECT_EQ(row.Month, 3);
    EXPECT_EQ(dialogs.CallsOf(RecordingDialogService::Kind::ShowLoading).size(),
              dialogs.CallsOf(RecordingDialogService::Kind::HideLoading).size());
}

} // namespace
