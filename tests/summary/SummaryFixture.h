#pragma once

#include "records/RecordsFixture.h"

#include "data/Ticks.h"
#include "server/ApiContract.h"

#include <QFile>
#include <QTest>

// The signed-in shell with the summary section on top, a fixed "now" and the whole account
// stored as a sign-in stores it.
class SummaryFixture : public RecordsFixture
{
protected:
    static inline const QDateTime Now{QDate(2024, 5, 15), QTime(10, 30)};

    void SetUp() override
    {
        RecordsFixture::SetUp();
        Clock::SetFixedNow(Now);
    }

    void TearDown() override
    {
        RecordsFixture::TearDown();
        Clock::SetFixedNow({});
    }

    void StartAs(const QString& user = QStringLiteral("alex"))
    {
        for (const SampleServer::User& demo : server->Users()) {
            if (demo.name != user)
                continue;
            AppSettings::SetUserText1(demo.account.Text1);
            AppSettings::SetUserText2(demo.account.Text2);
            AppSettings::SetUserText3(demo.account.Text3);
            AppSettings::SetUserText4(demo.account.Text4);
            AppSettings::SetUserText5(demo.account.Text5);
        }
        StartSignedInAs(user);
    }

    // An address of the signed-in user, as the steps send it.
    QString ServerPath(const QString& format) const
    {
        return QString(format).arg(SyncService::FirstRequestText(), SyncService::SecondRequestText());
    }


    void ForgetCrashRecords() { QFile::remove(CrashReporter::Instance().RecordPath()); }

    QString TextOf(const QString& objectName) const
    {
        QQuickItem* item = scene->FindItem(objectName);
        return item ? item->property("text").toString() : QString();
    }
};
