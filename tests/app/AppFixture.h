#pragma once

#include "QuickTestSupport.h"

#include "core/App.h"
#include "core/Localization.h"
#include "data/AppSettings.h"
#include "data/LocalDatabase.h"
#include "platform/services/ConnectivityService.h"
#include "platform/services/CrashReporter.h"
#include "platform/services/PlatformInfo.h"
#include "platform/services/SecureStore.h"
#include "platform/toolkit/DialogService.h"
#include "server/ApiClient.h"
#include "server/ServerEndpoint.h"
#include "server/SyncService.h"
#include "tools/sample-server/SampleServer.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The whole application in an offscreen window: the sample server on a loopback port, its
// own settings folder, database, crash records and secure store, a recording dialog facility.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.filePath(QStringLiteral("settings")));
        secure = std::make_shared<InMemorySecureStore>();
        AppSettings::SetSecureStore(secure);
        SampleServerOptions options;
        options.today = QDate(2024, 5, 15);
        server = std::make_unique<SampleServer>(options);
        server->Start();
        qputenv(ServerEndpoint::EnvironmentVariable, server->BaseUrl().toUtf8());
        database = std::make_unique<LocalDatabase>(dir.filePath(QStringLiteral("local.db3")));
        SyncService::UseDatabase(database.get());
        CrashReporter::Instance().SetRecordPath(dir.filePath(QStringLiteral("crash-records.jsonl")));
        DialogService::SetCurrent(&dialogs);
        ConnectivityService::SetCurrent(&connectivity);
    }

    void TearDown() override
    {
        scene.reset();
        app.reset();
        ConnectivityService::SetCurrent(nullptr);
        DialogService::SetCurrent(nullptr);
        SyncService::UseDatabase(nullptr);
        CrashReporter::Instance().SetCollectionEnabled(false);
        CrashReporter::Instance().SetRecordPath({});
        qunsetenv(ServerEndpoint::EnvironmentVariable);
        qunsetenv("FC_APPEARANCE");
        qunsetenv("FC_LANGUAGE");
        PlatformInfo::Instance()->Reload();
        Localization::SetLanguage(Localization::DefaultLanguage);
        server->Stop();
    }

    // Starts the application as the device head does and shows its window.
    void Launch()
    {
        scene.reset(); // the previous window and app go first, as on a real restart
        app.reset();
        scene = std::make_unique<quicktest::Scene>();
        app = std::make_unique<App>(scene->Engine());
        ASSERT_TRUE(scene->Load(QUrl(QStringLiteral("qrc:/qt/qml/FieldClient/Core/Main.qml")))) << scene->Error().toStdString();
        app->OnStart(); // as the platform's launch calls it once the window is loaded
        ASSERT_TRUE(scene->WaitRendered());
    }

    // What a finished sign-in leaves behind: the flag cleared and a password kept.
    void MarkSignedIn()
    {
        AppSettings::SetLoginRequired(false);
        AppSettings::SetPassword(QStringLiteral("kept"));
    }

    bool ShowsShell() const { return app->MainPage() == App::AppShellUrl && scene->FindItem(QStringLiteral("appShell")); }

    void SignInWith(const QString& user, const QString& password)
    {
        ASSERT_TRUE(scene->TypeInto(QStringLiteral("userNameEntry"), user));
        ASSERT_TRUE(scene->TypeInto(QStringLiteral("passwordEntry"), password));
        ASSERT_TRUE(scene->Click(QStringLiteral("logInButton")));
    }

    QTemporaryDir dir;
    std::shared_ptr<InMemorySecureStore> secure;
    std::unique_ptr<SampleServer> server;
    std::unique_ptr<LocalDatabase> database;
    RecordingDialogService dialogs;
    FixedConnectivityService connectivity;
    std::unique_ptr<quicktest::Scene> scene;
    std::unique_ptr<App> app;
};
