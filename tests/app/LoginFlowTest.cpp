/*
 * Drives the log-in page of the whole application through AppFixture: blank input, the alerts for
 * being offline, an unreachable server or a null answer in English and German, rejected
 * credentials, and a sign-in that stores the account, synchronises and opens the shell. The
 * recording dialog service and the fixed connectivity service show which alerts, loading
 * indicators and probes a sign-in produced, while faults injected into the sample server shape its
 * answers. Every case clears recorded calls and faults and relaunches, since fixture state lasts
 * for the whole test.
 */
#include "AppFixture.h"
#include "data/RoleScope.h"

#include "core/LoginViewModel.h"

#include <QFile>

namespace {

using Kind = RecordingDialogService::Kind;

class LoginFlow : public AppFixture
{
protected:
    // PlatformInfo takes the language only on Reload, and texts are chosen at start-up, so call
    // this before Launch.
    void UseLanguage(const char* code)
    {
        qputenv("FC_LANGUAGE", code);
        PlatformInfo::Instance()->Reload();
    }
};

TEST_F(LoginFlow, BlankInputDoesNothing)
{
    Launch();
    // Only spaces in the user name leave nothing after trimming; the relaunch gives the second try
    // a fresh page.
    SignInWith(QStringLiteral("   "), QStringLiteral("demo-alex"));
    Launch();
    SignInWith(QStringLiteral("alex"), QStringLiteral("  "));
    // Lets queued work run so a late dialog or probe would be recorded; an empty probe list shows
    // blank input stops before any connectivity check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.calls.isEmpty());
    EXPECT_TRUE(connectivity.probes.isEmpty());
    EXPECT_EQ(app->MainPage(), App::LoginPageUrl);
}

// Each failure before the shell shows its alert in the language of the platform.
TEST_F(LoginFlow, FailuresShowTheirAlertInBothLanguages)
{
    struct Case
    {
        const char* name;
        bool connected, reachable;
        bool nullAnswer;
        QString english, german;
        bool loadingShown;
    };
    // Being offline stops before the loading indicator shows, while an unreachable server and a
    // null sign-in answer show it once; the null answer is reported as no account.
    const Case cases[] = {
        {"offline", false, true, false, LoginViewModel::NoConnectionAlert, LoginViewModel::NoConnectionAlertAlternate, false},
        {"unreachable", true, false, false, LoginViewModel::UnreachableAlert, LoginViewModel::UnreachableAlertAlternate, true},
        {"no account", true, true, true, LoginViewModel::NoAccountAlert, LoginViewModel::NoAccountAlertAlternate, true},
    };
    for (const Case& c : cases) {
        for (const char* language : {"en", "de"}) {
            SCOPED_TRACE(std::string(c.name) + " " + language);
            UseLanguage(language);
            dialogs.calls.clear();
            connectivity.connected = c.connected;
            connectivity.reachable = c.reachable;
            // Faults stay on the server between cases, so each case clears them before injecting
            // its own.
            server->ClearFaults();
            if (c.nullAnswer)
                server->InjectFault(QStringLiteral("/api/signin/"), SampleServer::Fault::NullBody);
            Launch();
            SignInWith(QStringLiteral("alex"), QStringLiteral("demo-alex"));
            ASSERT_TRUE(quicktest::WaitFor([&] { return !dialogs.CallsOf(Kind::Alert).isEmpty(); }));
            const auto alert = dialogs.CallsOf(Kind::Alert).first();
            EXPECT_EQ(alert.message, QLatin1String(language) == QLatin1String("de") ? c.german : c.english);
            EXPECT_EQ(alert.title, LoginViewModel::SignInAlertTitle);
            EXPECT_EQ(dialogs.CallsOf(Kind::ShowLoading).size(), c.loadingShown ? 1 : 0);
            // Whatever the failure, the loading indicator is hidden again once the alert shows.
            EXPECT_FALSE(dialogs.loadingVisible);
            EXPECT_EQ(app->MainPage(), App::LoginPageUrl);
            EXPECT_TRUE(AppSettings::LoginRequired());
            EXPECT_EQ(AppSettings::UserId(), 0);
        }
    }
}

// Credentials the server does not know mean "no account"; a refusal by status shows its error.
TEST_F(LoginFlow, RejectedCredentialsLeaveNothingSignedIn)
{
    struct Case { const char* name; QString user, password; int status; const char* language; QString expected; };
    // A wrong password and an unknown user get the localised no-account alert; an error status
    // injected on the sign-in path gives a fixed text, unchanged even in German.
    const Case cases[] = {
        {"wrong password", "alex", "wrong", 0, "en", LoginViewModel::NoAccountAlert},
        {"unknown user", "nobody", "demo-alex", 0, "de", LoginViewModel::NoAccountAlertAlternate},
        {"refused by status", "alex", "demo-alex", 401, "de", "Sign-in failed: Unauthorized"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseLanguage(c.language);
        dialogs.calls.clear();
        server->ClearFaults();
        if (c.status)
            server->InjectFault(QStringLiteral("/api/signin/"), SampleServer::Fault::ErrorStatus, c.status);
        Launch();
        SignInWith(c.user, c.password);
        ASSERT_TRUE(quicktest::WaitFor([&] { return !dialogs.CallsOf(Kind::Alert).isEmpty(); }));
        EXPECT_EQ(dialogs.CallsOf(Kind::Alert).first().message, c.expected);
        EXPECT_EQ(app->MainPage(), App::LoginPageUrl);
        EXPECT_TRUE(AppSettings::LoginRequired());
        EXPECT_TRUE(AppSettings::Password().isEmpty());
        EXPECT_FALSE(dialogs.loadingVisible);
    }
}

TEST_F(LoginFlow, SuccessStoresTheAccountSyncsAndOpensTheShell)
{
    Launch();
    // Padded credentials: the stored user and password must come out trimmed.
    SignInWith(QStringLiteral("  alex "), QStringLiteral(" demo-alex  "));
    ASSERT_TRUE(quicktest::WaitFor([&] { return ShowsShell(); }, 10000));
    const SampleServer::User alex = server->UserWithRole(RoleWords::FullScopeA);
    EXPECT_FALSE(AppSettings::LoginRequired());
    EXPECT_EQ(AppSettings::UserId(), alex.account.Id);
    EXPECT_EQ(AppSettings::UserCode(), alex.account.Code);
    EXPECT_EQ(AppSettings::UserRole(), RoleWords::FullScopeA);
    EXPECT_EQ(AppSettings::Password(), QStringLiteral("demo-alex")); // trimmed, in the secure store
    EXPECT_EQ(secure->Read(QStringLiteral("Password")), QStringLiteral("demo-alex"));
    // Reads the INI file AppSettings writes to, checking the password text never reached it.
    QFile settingsFile(AppSettings::Settings()->fileName());
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settingsFile.readAll().contains("demo-alex"));
    EXPECT_TRUE(dialogs.CallsOf(Kind::Alert).isEmpty());
    EXPECT_FALSE(dialogs.loadingVisible);

    // The full synchronisation fills the store while the shell is shown.
    ASSERT_TRUE(quicktest::WaitFor([&] { return !database->GetLevel2Units().isEmpty(); }, 20000));
    // Synchronisation runs after the shell shows, so both waits allow 20 s; records are awaited
    // after the level-2 units.
    ASSERT_TRUE(quicktest::WaitFor([&] { return !database->GetAllRecords().isEmpty(); }, 20000));
    scene->SavePng(QStringLiteral("app-shell-after-sign-in"));

    // A restart opens the shell directly.
    scene.reset();
    app.reset();
    // The sign-in's settings persist in the fixture's folder, so a relaunch picks the shell as
    // first page without signing in again.
    Launch();
    EXPECT_EQ(app->MainPage(), App::AppShellUrl);
    EXPECT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("appShell")) != nullptr; }));
}

} // namespace
