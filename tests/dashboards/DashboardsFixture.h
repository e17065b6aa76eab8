#pragma once

#include "records/RecordsFixture.h"

#include "data/AppSettings.h"
#include "data/Ticks.h"

// The signed-in application for the dashboard pages: a demo user of the in-process sample
// server (its data dated 15 May 2024), the clock pinned to that day at noon, and the report
// period and filters of the previous test forgotten.
class DashboardsFixture : public RecordsFixture
{
protected:
    static QDateTime Noon() { return QDateTime(QDate(2024, 5, 15), QTime(12, 0)); }

    void SetUp() override
    {
        RecordsFixture::SetUp();
        Clock::SetFixedNow(Noon());
        ForgetReportChoices();
    }

    void TearDown() override
    {
        RecordsFixture::TearDown();
        ForgetReportChoices();
        Clock::SetFixedNow({});
    }

    static void ForgetReportChoices()
    {
        AppSettings::ClearReportFilters();
        AppSettings::SetReportYear(0);
        AppSettings::SetReportMonth(0);
    }

    // The demo user's account as the sample server holds it.
    SampleServer::User DemoUser(const QString& name) const
    {
        for (const SampleServer::User& user : server->Users()) {
            if (user.name == name)
                return user;
        }
        ADD_FAILURE() << "no demo user " << name.toStdString();
        return {};
    }
};
