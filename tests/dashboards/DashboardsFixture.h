#pragma once

#include "records/RecordsFixture.h"

#include "core/Localization.h"
#include "data/AppSettings.h"
#include "data/RoleScope.h"
#include "data/Ticks.h"

#include <QJsonObject>
#include <QSignalSpy>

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

    // The sample server's unit hierarchy in the local store, as a full synchronisation leaves it.
    void StoreUnits()
    {
        QList<DualTextItem> level1 = server->Data().Level1Units;
        QList<LinkedItem> level2 = server->Data().Level2Units;
        QList<UserAccount> accounts = server->Data().Accounts;
        database->SaveList(level1);
        database->SaveList(level2);
        database->SaveList(accounts);
    }

    // Count rows stored as a download saved them at `savedAt`.
    void StoreCounts(QList<CountSummary> rows, const QDateTime& savedAt)
    {
        Clock::SetFixedNow(savedAt);
        database->SaveList(rows);
        Clock::SetFixedNow(Noon());
    }

    // How many requests went to a path that ends with `tail` (decoded, e.g. "counts/2024/5").
    int RequestsEndingWith(const QString& tail) const
    {
        int count = 0;
        for (const QJsonObject& line : server->RequestLog())
            count += line.value(QStringLiteral("path")).toString().endsWith(tail);
        return count;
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
