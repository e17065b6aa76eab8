#include "DashboardsFixture.h"

#include "features/dashboards/AmountDashboardViewModel.h"
#include "features/dashboards/CountDashboardViewModel.h"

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
};

// A view model that outlives its session (held elsewhere than by its page) while its first
// download waits: once the session ends, the load changes neither the view model nor the
// settings, and asks the server for nothing more.
TEST_F(LevelDashboard, ALoadEndingAfterSignOutChangesNothing)
{
    using Make = std::function<std::unique_ptr<LevelDashboardViewModel>()>;
    const std::pair<const char*, Make> dashboards[] = {
        {"count", [] { return std::make_unique<CountDashboardViewModel>(); }},
        {"amount", [] { return std::make_unique<AmountDashboardViewModel>(); }},
    };
    for (const auto& [name, make] : dashboards) {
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

} // namespace
