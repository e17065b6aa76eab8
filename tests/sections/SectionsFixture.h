#pragma once

#include "dashboards/DashboardsFixture.h"

#include "data/LocalDatabase.h"
#include "data/records/AmountBreakdown.h"
#include "platform/services/CrashReporter.h"
#include "platform/toolkit/PopupService.h"
#include "server/ApiContract.h"

#include <QFile>

// The signed-in application for the sectioned pages: the dashboards' fixture (demo user, noon
// of 15 May 2024, report choices forgotten), no stored section units, and a recording popup
// facility unless a test wants the real one.
class SectionsFixture : public DashboardsFixture
{
protected:
    void SetUp() override
    {
        DashboardsFixture::SetUp();
        AppSettings::SetSectionFilterIdA(0);
        AppSettings::SetSectionFilterIdB(0);
        PopupService::SetCurrent(&popups);
    }

    void TearDown() override
    {
        PopupService::SetCurrent(nullptr);
        DashboardsFixture::TearDown();
    }

    // A breakdown row as the server sends it; amounts in whole units, the total their sum
    // unless given.
    static AmountBreakdownRow Breakdown(qint32 level1, qint32 level2, qint32 user, const QString& item,
                                     const QList<qint64>& amounts, std::optional<qint64> total = std::nullopt)
    {
        AmountBreakdownRow row;
        row.SavedAt = Noon().addSecs(-3600);
        row.Id2 = level1;
        row.Text2 = QStringLiteral("Region %1").arg(level1);
        row.Id3 = level2;
        row.Text3 = QStringLiteral("District %1").arg(level2);
        row.Id4 = user;
        row.Text4 = QStringLiteral("Agent %1").arg(user);
        row.Text5 = item;
        Decimal* parts[] = {&row.Amount1, &row.Amount2, &row.Amount3, &row.Amount4, &row.Amount5, &row.Amount6};
        qint64 sum = 0;
        for (qsizetype n = 0; n < amounts.size() && n < 6; ++n) {
            *parts[n] = Decimal::FromInt(amounts[n]);
            sum += amounts[n];
        }
        row.Amount7 = Decimal::FromInt(total.value_or(sum));
        return row;
    }

    // Replaces the stored breakdown rows.
    void StoreBreakdowns(QList<AmountBreakdownRow> rows)
    {
        database->ClearTable<AmountBreakdownRow>();
        for (AmountBreakdownRow& row : rows)
            orm::Insert(database->Connection(), row);
    }

    // Waits for the shell's page transitions to end (before a screenshot).
    void WaitForShell()
    {
        ASSERT_TRUE(quicktest::WaitFor([&] { return !scene->FindItem(QStringLiteral("appShell"))->property("busy").toBool(); }));
        ASSERT_TRUE(scene->WaitRendered());
    }


    // How many breakdown downloads the server has answered.
    int BreakdownRequests() const
    {
        return server->RequestCount(
            ApiContract::Paths::Breakdowns.arg(SyncService::FirstRequestText(), SyncService::SecondRequestText()));
    }

    RecordingPopupService popups;
};
