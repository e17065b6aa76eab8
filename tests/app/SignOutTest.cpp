/*
 * Tests the app's sign-out: what it clears, how it queues behind the store's writer and the
 * loading indicator, and its two failure paths. SetUp signs in user 7, inserts one record row for
 * that user, saves one number text, launches the app and requires the shell. Each test then awaits
 * app->SignOut() and checks the records, AppSettings, the main page and the dialog calls the
 * fixture recorded. A failure during the clear leaves the user signed in with one alert. A failure
 * after the clear still ends at the log-in page, with a different alert.
 */
#include "AppFixture.h"

#include "server/SessionGeneration.h"
#include "server/StoreThreads.h"

#include <QFile>

#include <future>

namespace {

using Kind = RecordingDialogService::Kind;

class SignOutTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        MarkSignedIn();
        AppSettings::SetUserId(7);
        AppSettings::SetUserCode(QStringLiteral("U7"));
        // The store is recorded as account 7's, the same id as the user and the row.
        AppSettings::SetStoreAccountId(7);
        RecordRow row;
        row.Number = QStringLiteral("15");
        row.UserId = 7;
        database->InsertRecord(row);
        // After sign-out the number pool must hold exactly one entry, so this saved text outlives
        // the clear while the record row does not.
        database->SaveTexts({QStringLiteral("41")});
        Launch();
        ASSERT_TRUE(ShowsShell());
    }
};

// A credential store that cannot remove its entry.
class StuckSecureStore : public InMemorySecureStore
{
public:
    // Only Remove throws, so reads and writes still work and the sign-out fails at the step that
    // removes the credential.
    void Remove(const QString&) override { throw std::runtime_error("credential store locked"); }
};

TEST_F(SignOutTest, ClearsTheUsersDataAndSettingsAndShowsTheLogInPage)
{
    // Captured before the sign-out so that IsCurrent can show the generation moved on.
    const quint64 session = SessionGeneration::Current();
    AppSettings::SetReportFilterA(QStringLiteral("U3"));
    AppSettings::SetReportFilterC(QStringLiteral("L1-2"));
    quicktest::Await(app->SignOut());

    EXPECT_TRUE(AppSettings::ReportFilterA().isNull()); // the next user starts unfiltered
    EXPECT_TRUE(AppSettings::ReportFilterC().isNull());

    EXPECT_FALSE(SessionGeneration::IsCurrent(session));
    EXPECT_EQ(app->MainPage(), App::LoginPageUrl);
    EXPECT_TRUE(database->GetAllRecords().isEmpty());
    EXPECT_EQ(database->GetNumberPool().size(), 1); // reserved numbers stay with the device
    EXPECT_TRUE(AppSettings::LoginRequired());
    EXPECT_EQ(AppSettings::UserId(), 0);
    EXPECT_TRUE(AppSettings::UserCode().isEmpty());
    EXPECT_TRUE(AppSettings::Password().isEmpty());
    EXPECT_EQ(AppSettings::StoreAccountId(), std::nullopt);
    EXPECT_TRUE(dialogs.CallsOf(Kind::Alert).isEmpty());
}

TEST_F(SignOutTest, TheClearRunsOnTheWriterBehindTheLoadingIndicatorAndTheLogInPageFollowsIt)
{
    // The writer is busy: the clear waits behind its work, the UI thread does not.
    std::promise<void> release;
    // A shared_future is copyable into the lambda; the writer job blocks until set_value.
    std::shared_future<void> released = release.get_future().share();
    QFuture<int> busy = StoreWriter().Run<int>(database->Path(), [released](LocalDatabase&) {
        released.wait();
        return 0;
    });
    QCoro::Task<> signOut = app->SignOut();
    // After 200 ms the shell, the single row and the loading indicator must all still be there,
    // proving the clear waits behind the busy job while the UI thread keeps running.
    quicktest::WaitFor([] { return false; }, 200);
    EXPECT_TRUE(ShowsShell());
    EXPECT_EQ(database->GetAllRecords().size(), 1);
    EXPECT_TRUE(dialogs.loadingVisible);
    const auto loading = dialogs.CallsOf(Kind::ShowLoading);
    ASSERT_EQ(loading.size(), 1);
    EXPECT_EQ(loading[0].message, Localization::Current()->LoadingText + Localization::LoadingSuffix);

    // Released before awaiting: the sign-out waits on the writer, and the writer waits on this
    // release, so awaiting first would never finish.
    release.set_value();
    quicktest::Await(std::move(signOut));
    EXPECT_FALSE(dialogs.loadingVisible);
    EXPECT_EQ(app->MainPage(), App::LoginPageUrl);
    EXPECT_TRUE(database->GetAllRecords().isEmpty());
    EXPECT_TRUE(dialogs.CallsOf(Kind::Alert).isEmpty());
}

TEST_F(SignOutTest, AFailingClearKeepsTheUserSignedInWithOneAlert)
{
    // The trigger aborts every delete on RecordRow with a 'disk I/O error' message, so the clear
    // fails inside the store.
    database->Connection().Exec(
        "CREATE TRIGGER refuse BEFORE DELETE ON \"RecordRow\" BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    const quint64 session = SessionGeneration::Current();
    quicktest::Await(app->SignOut());
    quicktest::WaitFor([] { return false; }, 200); // the store's own alert would come now

    EXPECT_FALSE(SessionGeneration::IsCurrent(session)); // what the session started still stops
    EXPECT_TRUE(ShowsShell());
    EXPECT_EQ(database->GetAllRecords().size(), 1);
    EXPECT_FALSE(AppSettings::LoginRequired());
    EXPECT_EQ(AppSettings::UserId(), 7);
    EXPECT_EQ(AppSettings::Password(), QStringLiteral("kept"));
    const auto alerts = dialogs.CallsOf(Kind::Alert);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message, App::SignOutFailedAlert);
    EXPECT_EQ(alerts[0].title, App::Name);
    // The store's message must also reach the crash reporter's record file.
    QFile records(CrashReporter::Instance().RecordPath());
    ASSERT_TRUE(records.open(QIODevice::ReadOnly));
    EXPECT_TRUE(records.readAll().contains("disk I/O error"));
}

TEST_F(SignOutTest, AFailureAfterTheClearStillEndsSignedOutWithOneAlert)
{
    AppSettings::SetSecureStore(std::make_shared<StuckSecureStore>());
    AppSettings::SetReportFilterB(QStringLiteral("L2-4"));
    quicktest::Await(app->SignOut());

    EXPECT_EQ(app->MainPage(), App::LoginPageUrl);
    EXPECT_TRUE(database->GetAllRecords().isEmpty());
    EXPECT_TRUE(AppSettings::LoginRequired());
    EXPECT_EQ(AppSettings::UserId(), 0); // the keys after the password are reset too
    EXPECT_TRUE(AppSettings::UserCode().isEmpty());
    EXPECT_TRUE(AppSettings::ReportFilterB().isNull());
    const auto alerts = dialogs.CallsOf(Kind::Alert);
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0].message, App::SignOutIncompleteAlert);
    // Restores the fixture's store so that later code sees the original credentials.
    AppSettings::SetSecureStore(secure);
}

} // namespace
