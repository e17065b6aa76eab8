#include "AppFixture.h"
#include "data/RoleScope.h"

#include "core/LoginViewModel.h"
#include "server/SessionGeneration.h"
#include "server/StoreThreads.h"

#include <QThread>

#include <atomic>

namespace {

using Kind = RecordingDialogService::Kind;

// A machine without a credential store: every use of it fails.
class MissingSecureStore : public SecureStore
{
public:
    QString Read(const QString&) override { throw std::runtime_error("no credential store"); }
    void Write(const QString&, const QString&) override { throw std::runtime_error("no credential store"); }
    void Remove(const QString&) override { throw std::runtime_error("no credential store"); }
};

class SignInEdges : public AppFixture
{
protected:
    void SignInAs(const SampleServer::User& user)
    {
        dialogs.calls.clear();
        SignInWith(user.name, user.password);
        ASSERT_TRUE(quicktest::WaitFor([&] { return ShowsShell() || !dialogs.CallsOf(Kind::Alert).isEmpty(); }, 10000));
        ASSERT_TRUE(ShowsShell()) << dialogs.CallsOf(Kind::Alert).value(0).message.toStdString();
    }

    // A record made on the device and not sent yet.
    void AddPendingRecord(const QString& number)
    {
        RecordRow row;
        row.Number = number;
        row.IsUploaded = false;
        database->InsertRecord(row);
    }

    bool HasRecord(const QString& number) { return database->GetRecordByNumberText(number).has_value(); }

    // A sign-out that stopped after its first step: the flag is set, nothing is cleared.
    void InterruptedSignOut()
    {
        AppSettings::SetLoginRequired(true);
        Launch();
    }

    SampleServer::User User(const QString& role) const { return server->UserWithRole(role); }

    void TearDown() override
    {
        ReleaseWriter(); // the app's stop waits for the writer
        AppFixture::TearDown();
    }

    // Holds the store's writer with a job that waits for ReleaseWriter: what is queued after it
    // waits too, while the UI runs on.
    void HoldWriter()
    {
        StoreWriter().Run<int>(SyncService::Database().Path(), [release = writerRelease](LocalDatabase&) {
            while (!release->load())
                QThread::msleep(5);
            return 0;
        });
    }
    void ReleaseWriter() { writerRelease->store(true); }

    std::shared_ptr<std::atomic<bool>> writerRelease = std::make_shared<std::atomic<bool>>(false);
};

TEST_F(SignInEdges, WithoutACredentialStoreTheSignInFailsWithOneAlertAndNoMask)
{
    AppSettings::SetSecureStore(std::make_shared<MissingSecureStore>());
    Launch();
    SignInWith(QStringLiteral("alex"), QStringLiteral("demo-alex"));
    ASSERT_TRUE(quicktest::WaitFor([&] { return !dialogs.CallsOf(Kind::Alert).isEmpty(); }, 10000));
    quicktest::WaitFor([] { return false; }, 300); // nothing more follows
    EXPECT_EQ(dialogs.CallsOf(Kind::Alert).size(), 1);
    EXPECT_FALSE(dialogs.loadingVisible);
    EXPECT_EQ(app->MainPage(), App::LoginPageUrl);
    EXPECT_TRUE(AppSettings::LoginRequired());
    EXPECT_EQ(AppSettings::UserId(), 0);
    EXPECT_TRUE(AppSettings::UserCode().isEmpty());
}

TEST_F(SignInEdges, WithoutAPasswordTheAppStartsAtLogInAndClearsNothing)
{
    const SampleServer::User alex = User(RoleWords::FullScopeA);
    Launch();
    SignInAs(alex);
    AddPendingRecord(QStringLiteral("P-1"));

    secure->Remove(QStringLiteral("Password"));
    Launch();
    EXPECT_EQ(app->MainPage(), App::LoginPageUrl);

    AppSettings::SetSecureStore(std::make_shared<MissingSecureStore>());
    Launch();
    EXPECT_EQ(app->MainPage(), App::LoginPageUrl);

    EXPECT_FALSE(AppSettings::LoginRequired());
    EXPECT_EQ(AppSettings::UserCode(), alex.account.Code);
    EXPECT_TRUE(HasRecord(QStringLiteral("P-1")));
}

TEST_F(SignInEdges, TheSameAccountKeepsItsRowsAndAnotherStartsFromAnEmptiedStore)
{
    const SampleServer::User blair = User(RoleWords::Level1Scope);
    const SampleServer::User casey = User(RoleWords::Level2Scope);
    Launch();
    SignInAs(blair);
    EXPECT_EQ(AppSettings::StoreAccountId(), blair.account.Id);
    AddPendingRecord(QStringLiteral("P-1"));

    InterruptedSignOut();
    SignInAs(blair);
    EXPECT_TRUE(HasRecord(QStringLiteral("P-1"))); // unsent work survives the same account's return

    InterruptedSignOut();
    dialogs.calls.clear();
    SignInWith(casey.name, QStringLiteral("not-the-password"));
    ASSERT_TRUE(quicktest::WaitFor([&] { return !dialogs.CallsOf(Kind::Alert).isEmpty(); }, 10000));
    EXPECT_TRUE(HasRecord(QStringLiteral("P-1"))); // a failed attempt takes nothing

    // Blair's rows go on the store's writer, behind the loading indicator, before anything of
    // casey's is downloaded: while the writer is held, the sign-in waits and the UI runs on.
    Launch();
    HoldWriter();
    dialogs.calls.clear();
    SignInWith(casey.name, casey.password);
    quicktest::WaitFor([] { return false; }, 300);
    EXPECT_TRUE(dialogs.loadingVisible);
    EXPECT_FALSE(ShowsShell());
    EXPECT_TRUE(HasRecord(QStringLiteral("P-1")));
    // Killed now, the next start would open the log-in page: casey is stored, not signed in,
    // and the rows are still known as blair's.
    EXPECT_EQ(AppSettings::UserId(), casey.account.Id);
    EXPECT_TRUE(AppSettings::LoginRequired());
    EXPECT_EQ(AppSettings::StoreHolder(), blair.account.Id);
    ReleaseWriter();
    ASSERT_TRUE(quicktest::WaitFor([&] { return ShowsShell(); }, 10000));
    EXPECT_FALSE(dialogs.loadingVisible);
    EXPECT_FALSE(HasRecord(QStringLiteral("P-1")));
    EXPECT_TRUE(database->GetPendingRecords().isEmpty()); // nothing of blair's would upload as casey
    EXPECT_EQ(AppSettings::StoreAccountId(), casey.account.Id);
    ASSERT_TRUE(quicktest::WaitFor([&] { return !database->GetAllRecords().isEmpty(); }, 20000)); // casey's sync stays
}

// A change of account killed after the new account's settings were saved as signed in (as an
// earlier version saved them) and before the previous account's rows were cleared: the next
// start clears them before the shell shows, so that no page shows them and no upload sends
// them as the new account's.
TEST_F(SignInEdges, AStartAfterAKillInAChangeOfAccountShowsNoRowOfThePreviousOne)
{
    const SampleServer::User blair = User(RoleWords::Level1Scope);
    const SampleServer::User casey = User(RoleWords::Level2Scope);
    Launch();
    SignInAs(blair);
    AddPendingRecord(QStringLiteral("P-1"));
    SessionGeneration::Advance(); // the kill: blair's synchronisation writes nothing more
    {
        AppSettings::Batch batch;
        AppSettings::SetUserId(casey.account.Id);
        AppSettings::SetUserCode(casey.account.Code);
        AppSettings::SetPassword(casey.password);
        AppSettings::SetLoginRequired(false);
    }

    scene.reset(); // the app is gone (its stop waits for the writer)
    app.reset();
    HoldWriter(); // the clear waits for it, and so does every page
    Launch();
    quicktest::WaitFor([] { return false; }, 300);
    EXPECT_FALSE(ShowsShell());
    EXPECT_TRUE(app->MainPage().isEmpty());
    ReleaseWriter();
    ASSERT_TRUE(quicktest::WaitFor([&] { return ShowsShell(); }, 10000));
    EXPECT_FALSE(HasRecord(QStringLiteral("P-1")));
    EXPECT_TRUE(database->GetPendingRecords().isEmpty());
    EXPECT_EQ(AppSettings::StoreAccountId(), casey.account.Id);
    EXPECT_TRUE(dialogs.CallsOf(Kind::Alert).isEmpty());

    Launch(); // the next start is an ordinary one
    EXPECT_TRUE(ShowsShell());
}

TEST_F(SignInEdges, AStoreFromBeforeTheAccountWasRecordedStaysWithItsUser)
{
    const SampleServer::User blair = User(RoleWords::Level1Scope);
    Launch();
    SignInAs(blair);
    AddPendingRecord(QStringLiteral("P-1"));
    // As an install from before the setting: the settings still name the user.
    AppSettings::SetStoreAccountId(std::nullopt);
    InterruptedSignOut();
    SignInAs(blair);
    EXPECT_TRUE(HasRecord(QStringLiteral("P-1")));
    EXPECT_EQ(AppSettings::StoreAccountId(), blair.account.Id);
}

} // namespace
