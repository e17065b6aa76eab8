/*
 * A gtest base fixture that gives each test its own sample server, signed-in user, database file
 * and crash record file. SetUp starts the server first, because its address feeds the endpoint
 * variable. It then signs in a user with the FullScopeA role word, opens the database inside the
 * temporary folder and turns crash collection on there. TearDown detaches and switches these off
 * again before the members are destroyed. Tests inspect the outcome through CrashRecords and build
 * request addresses with PathOf.
 */
#pragma once

#include "TestAsync.h"
#include "data/RoleScope.h"

#include "data/AppSettings.h"
#include "data/LocalDatabase.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/SecureStore.h"
#include "server/ApiClient.h"
#include "server/ServerEndpoint.h"
#include "server/SyncService.h"
#include "tools/sample-server/SampleServer.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

// The sample server on an ephemeral loopback port, a signed-in user, a database file and a
// crash record file of the test's own. Runs fresh for every test.
class ServerFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // ASSERT_TRUE returns from SetUp on failure, so nothing below runs and `server` stays null
        // for TearDown.
        ASSERT_TRUE(dir.isValid());
        SampleServerOptions options;
        options.today = QDate(2024, 5, 15);
        server = std::make_unique<SampleServer>(options);
        server->Start();
        // BaseUrl is only read after Start, once the server's loopback port is known.
        qputenv(ServerEndpoint::EnvironmentVariable, server->BaseUrl().toUtf8());
        AppSettings::SetSecureStore(std::make_shared<InMemorySecureStore>());
        SignIn(server->UserWithRole(RoleWords::FullScopeA));
        database = std::make_unique<LocalDatabase>(dir.filePath(QStringLiteral("local.db3")));
        SyncService::UseDatabase(database.get());
        CrashReporter::Instance().SetRecordPath(dir.filePath(QStringLiteral("crash/crash-records.jsonl")));
        CrashReporter::Instance().SetCollectionEnabled(true);
        ApiClient::SetTransferTimeout(std::chrono::seconds(20));
    }

    void TearDown() override
    {
        // The fixture's members are destroyed after TearDown, so detaching here keeps SyncService
        // from holding a pointer to the freed database.
        SyncService::UseDatabase(nullptr);
        CrashReporter::Instance().SetCollectionEnabled(false);
        CrashReporter::Instance().SetRecordPath({});
        qunsetenv(ServerEndpoint::EnvironmentVariable);
        // `server` is null when SetUp stopped at the folder check.
        if (server)
            server->Stop();
    }

    // What the log-in stores after a successful look-up.
    void SignIn(const SampleServer::User& user)
    {
        user_ = user;
        AppSettings::SetUserId(user.account.Id);
        AppSettings::SetUserCode(user.account.Code);
        AppSettings::SetPassword(user.password);
        ApiClient::SetSignedInUserName(user.name);
    }

    // The address prefix of a contract path for the signed-in user (as the server sees it).
    QString PathOf(const QString& format) const
    {
        // Everything from "%3" on is cut off, then "%1" becomes "v1" and "%2" the user's code;
        // e.g. "%1/list/%2/%3" gives "v1/list/<code>/". A format without "%3" is used whole.
        const qsizetype cut = format.indexOf(QStringLiteral("%3"));
        return QString(cut < 0 ? format : format.left(cut)).arg(QStringLiteral("v1"), user_.account.Code);
    }

    QList<QJsonObject> CrashRecords() const
    {
        QList<QJsonObject> records;
        QFile file(CrashReporter::Instance().RecordPath());
        if (!file.open(QIODevice::ReadOnly))
            return records;
        // The record file holds one JSON object per line; the trailing newline leaves an empty
        // last piece, which is skipped. A missing file yields an empty list.
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                records.append(QJsonDocument::fromJson(line).object());
        }
        return records;
    }

    // Removed with the fixture, taking the database and crash files along.
    QTemporaryDir dir;
    std::unique_ptr<SampleServer> server;
    std::unique_ptr<LocalDatabase> database;
    SampleServer::User user_;
};
