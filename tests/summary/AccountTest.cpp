/*
 * Exercises the account page, its full re-download and its sign-out against a sample server, a
 * local database and a dialog service that records each call. The Account fixture opens the page
 * by route, turns the server's request log into named download steps, and marks the rebuilt tables
 * with an extra column so that a rebuild shows as that column's absence. It also stores unsent
 * records and entries. Tests drive the view model or click scene items, wait on dialogs or the
 * loading indicator, then check requests, table contents, recorded crashes and the page shown.
 */
#include "SummaryFixture.h"

#include "features/summary/AccountViewModel.h"
#include "features/summary/MonthSummaryViewModel.h"
#include "server/SessionGeneration.h"

namespace {

using Fault = SampleServer::Fault;
using Kind = RecordingDialogService::Kind;

// The four tables the re-download rebuilds, by their table names.
const char* const kRebuilt[] = {"MonthTotalsRow", "InfoRecordRow", "LookupGRow", "LinkedItemRow"};

class Account : public SummaryFixture
{
protected:
    // Navigates to the account route with id "0" and answers what Top yields for AccountViewModel;
    // tests assert it is not null before using it.
    AccountViewModel* OpenAccount()
    {
        GoTo(Routes::RouteQuery(Routes::AccountRoute, Routes::IdQueryKey, QStringLiteral("0")));
        return Top<AccountViewModel>();
    }

    // The re-download's requests since `from`, as the step each one belongs to.
    QStringList StepsRequested(qsizetype from) const
    {
        // Each server path is paired with a short step name. For the month totals path, everything
        // from its first '%' on is cut away, leaving a fixed prefix to match against.
        const QList<QPair<QString, QString>> steps{
            {ServerPath(ApiContract::Paths::MonthTotals).section(QLatin1Char('%'), 0, 0), "month"},
            {ServerPath(ApiContract::Paths::Records), "records"},
            {ServerPath(ApiContract::Paths::EntriesOfRecords), "entries"},
            {ServerPath(ApiContract::Paths::UserAccounts), "accounts"},
            {ServerPath(ApiContract::Paths::LookupB), "b"},
            {ServerPath(ApiContract::Paths::LookupC), "c"},
            {ServerPath(ApiContract::Paths::LookupD), "d"},
            {ServerPath(ApiContract::Paths::LookupE), "e"},
            {ServerPath(ApiContract::Paths::LookupF), "f"},
            {ServerPath(ApiContract::Paths::LookupA), "a"},
            {ServerPath(ApiContract::Paths::InfoRecords), "info"},
            {ServerPath(ApiContract::Paths::LookupG), "g"},
            {ServerPath(ApiContract::Paths::LinkTriples), "links"},
            {ServerPath(ApiContract::Paths::Level1Units), "level1"},
            {ServerPath(ApiContract::Paths::Level2Units), "level2"},
        };
        QStringList names;
        const QList<QJsonObject> log = server->RequestLog();
        // Only requests logged at index `from` or later count, so earlier traffic from sign-in is
        // ignored. Names come out in request order, and a path matching no entry adds nothing.
        for (qsizetype i = from; i < log.size(); ++i) {
            const QString path = log[i].value(QStringLiteral("path")).toString();
            for (const auto& [prefix, name] : steps) {
                // Every other step must match its path exactly, while the month step matches any
                // path that starts with its prefix.
                if (path == prefix || (name == QLatin1String("month") && path.startsWith(prefix)))
                    names.append(name);
            }
        }
        return names;
    }

    // Marks each rebuilt table with a column of its own, which only a rebuild takes away.
    void MarkRebuiltTables()
    {
        // Adds a "Stray" TEXT column to each of the four tables; the column can only disappear if
        // the table is dropped and created again.
        for (const char* table : kRebuilt)
            database->Connection().Exec("ALTER TABLE \"" + std::string(table) + "\" ADD COLUMN \"Stray\" TEXT");
    }

    // True while the table still has the Stray column, which means it has not been rebuilt since
    // MarkRebuiltTables.
    bool StillMarked(const char* table) { return database->Connection().Columns(QLatin1String(table)).contains("Stray"); }

    bool RedownloadEnded() const
    {
        // Requires that a loading indicator was shown at least once; checking visibility alone
        // would already be true before the re-download starts.
        return !dialogs.CallsOf(Kind::ShowLoading).isEmpty() && !dialogs.loadingVisible;
    }

    // Records are named "Unsent N" with local numbers from 900 upward, and every entry refers to
    // record number "55". The tests count these rows as pending work.
    void StorePending(int records, int entries)
    {
        for (int i = 0; i < records; ++i) {
            RecordRow row = MakeRecord(QStringLiteral("Unsent %1").arg(i), 1, std::nullopt, true, false);
            row.LocalNumber = 900 + i;
            database->InsertRecord(row);
        }
        for (int i = 0; i < entries; ++i) {
            RecordEntryRow entry;
            entry.RecordNumber = QStringLiteral("55");
            entry.Text = QStringLiteral("unsent entry");
            database->InsertEntry(entry);
        }
    }
};

TEST_F(Account, ShowsTheSixStoredValuesAsTheyWereWhenBuilt)
{
    StartAs();
    AppSettings::SetUserText2(QStringLiteral("Alex Morgan"));
    AppSettings::SetUserCode(QStringLiteral("A-0001 with a code long enough to wrap onto a second line of its row"));
    AppSettings::SetUserText1(QStringLiteral("alex.morgan@example.org"));
    AppSettings::SetUserText7(QStringLiteral("all"));
    AppSettings::SetUserText4(QStringLiteral("North region"));
    AppSettings::SetUserText5(QString());
    AccountViewModel* vm = OpenAccount();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->Title(), Localization::Current()->AccountTitle);
    const QStringList shown{TextOf("userNameValue"), TextOf("userCodeValue"), TextOf("emailValue"),
                            TextOf("roleValue"),     TextOf("level1Value"),   TextOf("level2Value")};
    // The empty level2 setting shows as an empty string, and the long user code is compared with
    // the stored setting itself.
    EXPECT_EQ(shown, (QStringList{"Alex Morgan", AppSettings::UserCode(), "alex.morgan@example.org", "all",
                                  "North region", ""}));
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("account-page"));

    // A later change of the settings reaches the next page, not this one.
    AppSettings::SetUserText2(QStringLiteral("Alexandra Morgan"));
    // The open page keeps the value it was built with, and only a freshly opened page reads the
    // new setting.
    EXPECT_EQ(TextOf("userNameValue"), "Alex Morgan");
    OpenAccount();
    EXPECT_EQ(TextOf("userNameValue"), "Alexandra Morgan");
}

TEST_F(Account, BothLanguagesAndTheDarkTheme)
{
    // Language and appearance come from the environment, so both must be set before Reload and
    // StartAs for the first page to use them.
    qputenv("FC_LANGUAGE", "de");
    qputenv("FC_APPEARANCE", "dark");
    PlatformInfo::Instance()->Reload();
    StartAs();
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("summary-page-dark-de"));
    AccountViewModel* vm = OpenAccount();
    ASSERT_NE(vm, nullptr);
    EXPECT_EQ(vm->Title(), Localization::AlternateTexts()->AccountTitle);
    ASSERT_TRUE(scene->WaitRendered());
    scene->SavePng(QStringLiteral("account-page-dark-de"));

    StorePending(1, 2);
    // With the question declined, the test stops at the question and the user stays signed in.
    dialogs.defaultAnswer = false;
    ASSERT_TRUE(scene->Click(QStringLiteral("signOutButton")));
    ASSERT_TRUE(quicktest::WaitFor([&] { return !dialogs.CallsOf(Kind::Confirm).isEmpty(); }));
    const auto question = dialogs.CallsOf(Kind::Confirm).first();
    // The alternate question receives 1 record and 2 entries, filled in that order.
    EXPECT_EQ(question.message, AccountViewModel::PendingQuestionAlternate.arg(1).arg(2));
    EXPECT_EQ(question.cancel, AccountViewModel::CancelTextAlternate);
}

TEST_F(Account, TheRedownloadRunsEveryStepButTheThirteenthAndRebuildsFourTables)
{
    StartAs();
    StorePending(1, 1);
    MarkRebuiltTables();
    AccountViewModel* vm = OpenAccount();
    ASSERT_NE(vm, nullptr);
    // Taken before the click, so StepsRequested sees only the re-download's requests.
    const qsizetype from = server->RequestLog().size();
    ASSERT_TRUE(scene->Click(QStringLiteral("redownloadTile")));
    ASSERT_TRUE(quicktest::WaitFor(
        [&] { return RedownloadEnded(); }, 20000));

    // level1 is absent from the expected order, while every other step in the table appears
    // exactly once.
    EXPECT_EQ(StepsRequested(from), (QStringList{"month", "records", "entries", "accounts", "b", "c", "d", "e", "f",
                                                 "a", "info", "g", "links", "level2"}));
    for (const char* table : kRebuilt)
        EXPECT_FALSE(StillMarked(table)) << table;
    EXPECT_TRUE(database->GetMonthTotals(2024, 5).has_value());
    EXPECT_FALSE(database->GetAll<InfoRecordRow>().isEmpty());
    EXPECT_FALSE(database->GetAll<LookupGRow>().isEmpty());
    EXPECT_FALSE(database->GetLevel2Units().isEmpty());
    // Unsent rows survive the rebuild of the four tables.
    EXPECT_EQ(database->CountPendingRecords(), 1); // unsent work stays
    EXPECT_EQ(database->CountPendingEntries(), 1);
    const auto shown = dialogs.CallsOf(Kind::ShowLoading);
    // A single indicator spans the whole run, using the dark mask.
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0].message, AccountViewModel::RedownloadLoadingText + Localization::LoadingSuffix);
    EXPECT_EQ(shown[0].maskKind, DialogService::DarkMask);
    EXPECT_EQ(CrashRecords(), 0);
}

TEST_F(Account, OfflineEveryTableKeepsItsRowsAndTheIndicatorCloses)
{
    StartAs();
    quicktest::Await(SyncService::DownloadInfoRecords());
    const qsizetype infoRows = database->GetAll<InfoRecordRow>().size();
    ASSERT_GT(infoRows, 0);
    MarkRebuiltTables();
    // Clears earlier crash records so that the count below holds only the offline run's failures.
    ForgetCrashRecords();
    server->Stop();
    quicktest::Await(AccountViewModel::LocalStoreAsync()); // offline too; removes nothing
    quicktest::Await(AccountViewModel::FullRefreshAsync(), 30000);

    // The indicator is closed even though no step reached the server.
    EXPECT_FALSE(dialogs.loadingVisible);
    EXPECT_EQ(database->GetAll<InfoRecordRow>().size(), infoRows);
    for (const char* table : kRebuilt)
        EXPECT_TRUE(StillMarked(table)) << table;
    EXPECT_EQ(CrashRecords(), 13); // each step records its own failure
}

TEST_F(Account, AFailedRebuildEndsTheRedownloadThereAndIsRecordedOnce)
{
    StartAs();
    quicktest::Await(SyncService::DownloadInfoRecords());
    const qsizetype infoRows = database->GetAll<InfoRecordRow>().size();
    // A view in the table's place: it reads like the table, but cannot be dropped as one.
    database->Connection().Exec("CREATE TABLE \"InfoKept\" AS SELECT * FROM \"InfoRecordRow\"");
    database->Connection().Exec("DROP TABLE \"InfoRecordRow\"");
    database->Connection().Exec("CREATE VIEW \"InfoRecordRow\" AS SELECT * FROM \"InfoKept\"");
    ForgetCrashRecords();
    const qsizetype from = server->RequestLog().size();
    // Rebuilding InfoRecordRow fails because the name now refers to a view.
    quicktest::Await(AccountViewModel::FullRefreshAsync(), 30000);

    const QStringList requested = StepsRequested(from);
    EXPECT_EQ(requested.last(), QStringLiteral("info")); // 11, 12 and 14 never ran
    EXPECT_FALSE(requested.contains(QStringLiteral("g")));
    EXPECT_EQ(database->GetAll<InfoRecordRow>().size(), infoRows);
    // The failing step is recorded once, and the indicator is hidden exactly once.
    EXPECT_EQ(CrashRecords(), 1);
    EXPECT_FALSE(dialogs.loadingVisible);
    EXPECT_EQ(dialogs.CallsOf(Kind::HideLoading).size(), 1);
}

TEST_F(Account, ARedownloadOutlivesItsPage)
{
    StartAs();
    AccountViewModel* vm = OpenAccount();
    // A 600 ms delay on the accounts request keeps the run in flight while the page is left.
    server->InjectFault(ServerPath(ApiContract::Paths::UserAccounts), Fault::Delay, 600);
    vm->FullRefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return server->RequestCount(ServerPath(ApiContract::Paths::UserAccounts)) == 1; }));
    // Leaves the page while the accounts request is still pending.
    GoTo(Routes::BackRoute);
    ASSERT_TRUE(quicktest::WaitFor([&] { return RedownloadEnded(); }, 20000));
    // Level2 is still requested once and stored, so the run continued after its page was gone.
    EXPECT_EQ(server->RequestCount(ServerPath(ApiContract::Paths::Level2Units)), 1);
    EXPECT_FALSE(database->GetLevel2Units().isEmpty());
}

TEST_F(Account, SignOutAsksFirstOnlyWhenWorkIsUnsent)
{
    // Each case gives the pending records and entries, the answer to the question, and whether a
    // question and a sign-out are expected.
    struct Case
    {
        int records, entries;
        bool answer;
        bool asked, signedOut;
    } cases[] = {
        {0, 0, false, false, true},
        {2, 1, false, true, false},
        {0, 3, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.records << " records, " << c.entries << " entries");
        // Dialog calls and the database are reset so each case starts clean.
        dialogs.calls.clear();
        database->ClearAll();
        StartAs();
        StorePending(c.records, c.entries);
        dialogs.defaultAnswer = c.answer;
        AccountViewModel* vm = OpenAccount();
        ASSERT_NE(vm, nullptr);
        vm->SignOutCommand();
        ASSERT_TRUE(quicktest::WaitFor([&] {
            // A case that signs out waits for the login page, and one that is declined waits for
            // the question.
            return c.signedOut ? app->MainPage() == App::LoginPageUrl : !dialogs.CallsOf(Kind::Confirm).isEmpty();
        }));
        // A short pause so that any late sign-out or second question would still show up in the
        // checks.
        QTest::qWait(50);

        const auto questions = dialogs.CallsOf(Kind::Confirm);
        ASSERT_EQ(questions.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(questions[0].message, AccountViewModel::PendingQuestion.arg(c.records).arg(c.entries));
        }
        EXPECT_EQ(app->MainPage() == App::LoginPageUrl, c.signedOut);
        EXPECT_EQ(AppSettings::LoginRequired(), c.signedOut);
        // Signing out removes all pending work, while declining keeps every stored row.
        EXPECT_EQ(database->CountPendingRecords() + database->CountPendingEntries(),
                  c.signedOut ? 0 : c.records + c.entries);
    }
}

TEST_F(Account, AStepDelayedAcrossSignOutWritesNothingAndTheRunStops)
{
    StartAs();
    const QString month = ServerPath(ApiContract::Paths::MonthTotals).section(QLatin1Char('%'), 0, 0);
    const QString records = ServerPath(ApiContract::Paths::Records);
    // A 500 ms delay holds the month request open long enough for the sign-out to happen during
    // it.
    server->InjectFault(month, Fault::Delay, 500);
    AccountViewModel* vm = OpenAccount();
    vm->FullRefreshCommand();
    ASSERT_TRUE(quicktest::WaitFor([&] { return server->RequestCount(month) == 1; }));
    // Signs out while the month answer is still delayed.
    quicktest::Await(app->SignOut());
    ASSERT_TRUE(quicktest::WaitFor([&] { return RedownloadEnded(); }, 20000));
    QTest::qWait(100);

    // The delayed month answer is not written, and the records step is never requested, so the run
    // stopped after its first step.
    EXPECT_FALSE(database->GetMonthTotals(2024, 5).has_value());
    EXPECT_EQ(server->RequestCount(records), 0);
    EXPECT_EQ(app->MainPage(), App::LoginPageUrl);
}

TEST_F(Account, TheNextUserSeesOnlyTheirOwnSummary)
{
    StartAs(QStringLiteral("alex"));
    // A filter set by the first user must be cleared by signing out.
    AppSettings::SetReportFilterB(QStringLiteral("L2-1"));
    OpenAccount();
    ASSERT_TRUE(scene->Click(QStringLiteral("signOutButton")));
    ASSERT_TRUE(quicktest::WaitFor([&] { return scene->FindItem(QStringLiteral("logInButton")) != nullptr; }));
    EXPECT_TRUE(AppSettings::ReportFilterB().isNull());
    scene->SavePng(QStringLiteral("login-after-sign-out"));

    // The second user in the server's list, who signs in through the login page.
    const SampleServer::User next = server->Users().at(1);
    SignInWith(next.name, next.password);
    ASSERT_TRUE(quicktest::WaitFor([&] { return Top<MonthSummaryViewModel>() != nullptr; }, 30000));
    // The summary labels show the next user's own Text2 and Text7.
    EXPECT_EQ(TextOf("userLabel"), next.account.Text2);
    EXPECT_EQ(TextOf("roleLabel"), next.account.Text7);
    scene->SavePng(QStringLiteral("summary-second-user"));
}

} // namespace
