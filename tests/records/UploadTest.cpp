/*
 * Checks the view model's pending-upload run against the in-process sample server. The run gives
 * rows made on the device a number, first from the pool and then from one reservation, posts every
 * pending record, then posts the entries. The fixture signs in with a fixed clock and builds a
 * view model whose caption starts at a known text. Its helpers count server calls by address
 * prefix, decode the bodies the server received since a given request index, and print the store.
 * Each test seeds the store, may inject a server fault, awaits one or more runs, and then checks
 * the dialogs, numbers, pending flags, crash records and caption.
 */
#include "RecordsFixture.h"

#include "features/records/RecordTabsViewModel.h"
#include "server/ApiContract.h"
#include "server/Json.h"

#include "data/Formats.h"
#include "data/Ticks.h"

#include <gmock/gmock.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <functional>

namespace {

using Kind = RecordingDialogService::Kind;
using Fault = SampleServer::Fault;
namespace Paths = ApiContract::Paths;

// Saved into the pool as if left over from an earlier reservation; the tests expect it on the row
// with the lowest local number.
const QString kLeftOver = QStringLiteral("990001");
// Caption set before every run; when it still reads this afterwards, no run has finished a send.
const QString kBefore = QStringLiteral("before");
// Fixed clock value; uploaded rows must carry it as their upload time, and the caption must be
// built from it.
const QDateTime kNow(QDate(2024, 5, 15), QTime(12, 0));

class UploadTest : public RecordsFixture
{
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        // The clock is fixed before the app starts, so every time stamp the run writes equals
        // kNow.
        Clock::SetFixedNow(kNow);
        StartSignedIn();
    }

    void TearDown() override
    {
        // The view model goes first, while the app and its store that it works on still exist; the
        // clock is released after.
        vm.reset();
        Clock::SetFixedNow({});
        RecordsFixture::TearDown();
    }

    // Also used again for each case after a sign-out, so it drops any earlier view model before
    // signing in.
    void StartSignedIn()
    {
        vm.reset();
        StartSignedInAs(QStringLiteral("alex"));
        // Kept here so addresses can still be built once a sign-out has cleared the settings.
        code = AppSettings::UserCode();
        vm = std::make_unique<RecordTabsViewModel>();
        vm->SetUpdateCaption(kBefore);
        // Dialog calls count from zero here, so the run counts passed to Run are totals since the
        // last sign-in.
        dialogs.calls.clear();
    }

    // The address prefix of a contract path for the signed-in user.
    QString PathOf(const QString& format) const
    {
        // Cutting at the "%3" marker keeps the prefix valid for every request of that address,
        // whatever fills the third slot; arg then fills %1 with the API version and %2 with the
        // user code.
        const qsizetype cut = format.indexOf(QStringLiteral("%3"));
        return QString(cut < 0 ? format : format.left(cut)).arg(ApiContract::ApiVersion, code);
    }
    // Calls of one upload address, also those made after a sign-out (without a user code).
    int Calls(const QString& format) const
    {
        const qsizetype cut = format.indexOf(QStringLiteral("%3"));
        const QString prefix = cut < 0 ? format : format.left(cut);
        // Summing both prefixes keeps a request sent after sign-out from slipping past the before
        // and after counts the interrupt test compares.
        return server->RequestCount(prefix.arg(ApiContract::ApiVersion, code))
               + server->RequestCount(prefix.arg(ApiContract::ApiVersion, QString()));
    }
    // All traffic an upload run can cause; the interrupt test checks that it stops growing.
    int UploadCalls() const { return Calls(Paths::ReserveNumbers) + Calls(Paths::UploadRecords) + Calls(Paths::UploadEntries); }

    // What the server took in at one address since the `from`-th request it kept.
    template <class T>
    QList<T> Received(const QString& format, const QString& listName, qsizetype from = 0) const
    {
        QList<T> items;
        const auto received = server->ReceivedRequests();
        // Starting at `from` lets a test look only at requests made since it took the size of
        // ReceivedRequests.
        for (qsizetype i = from; i < received.size(); ++i) {
            if (received[i].path.startsWith(PathOf(format)))
                items += Json::ReadList<T>(received[i].body, listName).value_or(QList<T>());
        }
        return items;
    }
    // The count the last reservation request asked for; 0 when none came.
    int LastReservedCount() const
    {
        const auto received = server->ReceivedRequests();
        // Walks backwards so the newest reservation wins.
        for (qsizetype i = received.size() - 1; i >= 0; --i) {
            if (received[i].path.startsWith(PathOf(Paths::ReserveNumbers)))
                return received[i].path.section(QLatin1Char('/'), -1).toInt();
        }
        return 0;
    }
    QStringList SentRecordNumbers(qsizetype from = 0) const
    {
        QStringList numbers;
        // Numbers come in request order and then body order, so tests can compare them with the
        // store's row order.
        for (const Record& record : Received<Record>(Paths::UploadRecords, QStringLiteral("records"), from))
            numbers << record.Number;
        return numbers;
    }
    QStringList SentEntryNumbers(qsizetype from = 0) const
    {
        QStringList numbers;
        for (const RecordEntry& entry : Received<RecordEntry>(Paths::UploadEntries, QStringLiteral("entries"), from))
            numbers << entry.RecordNumber;
        return numbers;
    }

    // Pending rows made on the device without a number, local numbers from `first` on.
    void AddUnnumbered(int count, qint32 first = 1)
    {
        for (int i = 0; i < count; ++i) {
            // Kind 1, dated, not uploaded, and with no number, which is what the run must fill.
            RecordRow row = MakeRecord(QStringLiteral("new %1").arg(first + i), 1, std::nullopt, true, false);
            // Local numbers start at `first`, so LocalRowNumbers lists these rows in the order
            // they were made.
            row.LocalNumber = first + i;
            database->InsertRecord(row);
        }
    }
    // Pending changes of records the server has.
    void AddChanged(int count)
    {
        for (int i = 0; i < count; ++i)
            Store({MakeRecord(QStringLiteral("changed"), 2, server->Data().Records[i].Number, true, false)});
    }
    // An entry points at its record by number or, while the record has none, by local number; 0
    // stands for no record of this device.
    void AddEntry(const QString& number, qint32 recordLocalNumber, const QString& text = QStringLiteral("entry"))
    {
        RecordEntryRow entry;
        entry.RecordNumber = number;
        entry.RecordLocalNumber = recordLocalNumber;
        entry.Text = text;
        database->InsertEntry(entry);
    }
    void ResetStore()
    {
        database->ClearAll();
        // The pool is emptied on its own by deleting whatever it holds now.
        database->DeletePoolNumbers(database->GetNumberPool());
        // Restores the caption so each case can tell whether its own run changed it.
        vm->SetUpdateCaption(kBefore);
    }

    // The numbers of the rows made on the device, by local number.
    QStringList LocalRowNumbers()
    {
        QList<RecordRow> rows = database->GetAllRecords();
        // Rows with local number 0 (server records and changed rows) are left out.
        rows.removeIf([](const RecordRow& row) { return row.LocalNumber == 0; });
        // After sorting, index 0 is the row with local number 1; a row still without a number
        // shows as an empty string.
        std::sort(rows.begin(), rows.end(), [](const RecordRow& a, const RecordRow& b) { return a.LocalNumber < b.LocalNumber; });
        QStringList numbers;
        for (const RecordRow& row : rows)
            numbers << row.Number;
        return numbers;
    }
    QStringList Pool()
    {
        QStringList texts;
        for (const TextItemRow& row : database->GetNumberPool())
            texts << row.Text;
        return texts;
    }
    // Everything the upload could write, one line each.
    std::string StoreState()
    {
        // Printed before and after an interrupted run; any difference means the run wrote to the
        // store after the interruption.
        QStringList state;
        for (const RecordRow& row : database->GetAllRecords())
            state << QStringLiteral("record %1/%2 %3").arg(row.Number).arg(row.LocalNumber).arg(row.IsUploaded);
        for (const RecordEntryRow& entry : database->GetAllEntries())
            state << QStringLiteral("entry %1/%2 %3").arg(entry.RecordNumber).arg(entry.RecordLocalNumber).arg(entry.IsUploaded);
        for (const QString& number : Pool())
            state << QStringLiteral("pool ") + number;
        return state.join(u'\n').toStdString();
    }
    QStringList CrashMessages() const
    {
        QStringList messages;
        QFile file(CrashReporter::Instance().RecordPath());
        if (file.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : file.readAll().split('\n')) {
                // Empty lines, such as the one after the last newline, are skipped; a line that is
                // not JSON still counts, with an empty message.
                if (!line.isEmpty())
                    messages << QJsonDocument::fromJson(line).object().value(QStringLiteral("message")).toString();
            }
        }
        return messages;
    }

    // Every run shows the indicator once and hides it on its way out; no run alerts.
    void ExpectIndicatorShownAndHidden(int runs)
    {
        // Counts cover every run since the last StartSignedIn, so `runs` must be that total, not
        // 1.
        const auto shown = dialogs.CallsOf(Kind::ShowLoading);
        ASSERT_EQ(shown.size(), runs);
        for (const auto& call : shown) {
            EXPECT_EQ(call.message, RecordTabsViewModel::UploadingText);
            EXPECT_EQ(call.maskKind, DialogService::DarkMask);
        }
        EXPECT_EQ(dialogs.CallsOf(Kind::HideLoading).size(), runs);
        EXPECT_FALSE(dialogs.loadingVisible);
        EXPECT_TRUE(dialogs.CallsOf(Kind::Alert).isEmpty());
    }
    void Run(int runsSoFar)
    {
        // Awaits the whole run, so every later check sees its end state.
        quicktest::Await(vm->UploadPendingAsync());
        ExpectIndicatorShownAndHidden(runsSoFar);
    }

    static bool Consecutive(const QStringList& numbers)
    {
        for (qsizetype i = 1; i < numbers.size(); ++i) {
            // Each number read as an integer must be the first plus its index; for example 100,
            // 101, 103 fails at index 2. Lists of zero or one number pass.
            if (numbers[i].toLongLong() != numbers[0].toLongLong() + i)
                return false;
        }
        return true;
    }

    QString code;
    std::unique_ptr<RecordTabsViewModel> vm;
};

TEST_F(UploadTest, NumbersTheNewRowsFromOneReservationInPoolOrderAndSendsEveryPendingRow)
{
    // One scenario: how many new and changed rows are pending, and whether a left-over number
    // waits.
    struct Case
    {
        int unnumbered;
        int changed;
        bool leftOver; // one number of an earlier reservation waits in the pool
    };
    const Case cases[] = {{0, 0, false}, {0, 2, false}, {3, 0, false}, {3, 0, true}, {25, 1, false}};
    // Grows over all cases because dialog calls are not cleared between them.
    int runs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.unnumbered << " new, " << c.changed << " changed, left-over " << c.leftOver);
        ResetStore();
        // The server's counters and request log carry over between cases, so each case works on
        // differences from these snapshots.
        const int reservations = Calls(Paths::ReserveNumbers);
        const int recordPosts = Calls(Paths::UploadRecords);
        const qsizetype received = server->ReceivedRequests().size();
        if (c.leftOver)
            database->SaveTexts({kLeftOver});
        AddUnnumbered(c.unnumbered);
        AddChanged(c.changed);

        Run(++runs);

        // One reservation for any number of new rows, and none when no row needs a number.
        EXPECT_EQ(Calls(Paths::ReserveNumbers) - reservations, c.unnumbered > 0 ? 1 : 0);
        if (c.unnumbered > 0) {
            // Even with a left-over in the pool, the reservation asks for as many numbers as there
            // are new rows.
            EXPECT_EQ(LastReservedCount(), c.unnumbered);
        }
        const QStringList numbers = LocalRowNumbers();
        ASSERT_EQ(numbers.size(), c.unnumbered);
        for (const QString& number : numbers)
            EXPECT_TRUE(Record::IsServerNumber(number)) << number.toStdString();
        // A set as large as the list means no number was given twice.
        EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), numbers.size());
        if (c.leftOver) {
            EXPECT_EQ(numbers.value(0), kLeftOver);
        }
        // The left-over comes from an older reservation, so only the numbers after it must run in
        // sequence.
        EXPECT_TRUE(Consecutive(numbers.mid(c.leftOver ? 1 : 0))) << numbers.join(u' ').toStdString();
        // No number stays in the pool after the run.
        EXPECT_TRUE(Pool().isEmpty());

        const bool sends = c.unnumbered + c.changed > 0;
        // Every pending row goes out in a single records post.
        EXPECT_EQ(Calls(Paths::UploadRecords) - recordPosts, sends ? 1 : 0);
        QStringList stored;
        for (const RecordRow& row : database->GetAllRecords()) {
            stored << row.Number;
            EXPECT_TRUE(row.IsUploaded);
            EXPECT_EQ(row.UploadedAt, std::optional(kNow));
        }
        // The post carries every stored row, in the store's order.
        EXPECT_EQ(SentRecordNumbers(received), stored);
        EXPECT_TRUE(SentEntryNumbers(received).isEmpty()); // no entry waits
        // The caption changes only when the run sent something.
        EXPECT_EQ(vm->UpdateCaption(), sends ? RecordTabsViewModel::CaptionFor(kNow) : kBefore);
    }
}

TEST_F(UploadTest, EntriesGoUnderTheirRecordsNewNumberAndNeverWithoutOne)
{
    AddUnnumbered(2);
    AddEntry(Formats::NoNumberMarker, 1, QStringLiteral("first"));
    AddEntry(QString(), 1, QStringLiteral("second")); // none: as an older form stored it
    AddEntry(Formats::NoNumberMarker, 0, QStringLiteral("orphan")); // under no record of this device
    const QString known = server->Data().Records[0].Number;
    AddEntry(known, 0, QStringLiteral("of an uploaded record"));

    Run(1);

    const QStringList numbers = LocalRowNumbers();
    ASSERT_EQ(numbers.size(), 2);
    // Both entries of local row 1, with the marker or with no number, go under that row's new
    // number; the orphan is held back.
    EXPECT_THAT(SentEntryNumbers(), testing::UnorderedElementsAre(numbers[0], numbers[0], known));
    for (const RecordEntryRow& entry : database->GetAllEntries()) {
        SCOPED_TRACE(entry.Text.toStdString());
        if (entry.Text == QLatin1String("orphan")) {
            EXPECT_EQ(entry.RecordNumber, Formats::NoNumberMarker);
            EXPECT_FALSE(entry.IsUploaded);
        } else {
            // Entries under local row 1 take its new number; the one under a server record keeps
            // that record's number.
            EXPECT_EQ(entry.RecordNumber, entry.RecordLocalNumber == 1 ? numbers[0] : known);
            EXPECT_TRUE(entry.IsUploaded);
        }
    }
}

TEST_F(UploadTest, AFailedRecordsPostMarksNothingAndTheNextRunSendsTheSameNumbers)
{
    // Status 0 is passed for faults that send no status.
    const std::pair<Fault, int> faults[] = {{Fault::ErrorStatus, 500}, {Fault::NullBody, 0}, {Fault::TruncatedJson, 0}};
    int runs = 0;
    for (const auto& [fault, status] : faults) {
        SCOPED_TRACE(int(fault));
        ResetStore();
        const int reservations = Calls(Paths::ReserveNumbers);
        const int entryPosts = Calls(Paths::UploadEntries);
        const qsizetype crashes = CrashMessages().size();
        AddUnnumbered(2);
        // The entry hangs on the second new row, so its later number shows whether the right row
        // was matched.
        AddEntry(Formats::NoNumberMarker, 2);
        // Only the records post fails; the reservation before it succeeds.
        server->InjectFault(PathOf(Paths::UploadRecords), fault, status);

        Run(++runs);
        // Numbers are written before the post, so they survive its failure.
        const QStringList numbers = LocalRowNumbers();
        ASSERT_EQ(numbers.size(), 2);
        EXPECT_TRUE(Record::IsServerNumber(numbers[0]) && Record::IsServerNumber(numbers[1]));
        EXPECT_EQ(database->GetPendingRecords().size(), 2);
        const auto entries = database->GetPendingEntries();
        ASSERT_EQ(entries.size(), 1);
        // The entry already carries its record's new number, but with the records post failed, the
        // entries post is never made.
        EXPECT_EQ(entries[0].RecordNumber, numbers[1]);
        EXPECT_EQ(Calls(Paths::UploadEntries), entryPosts);
        // Each failed run leaves exactly one crash record.
        EXPECT_EQ(CrashMessages().size(), crashes + 1);
        EXPECT_EQ(vm->UpdateCaption(), kBefore);

        server->ClearFaults();
        const qsizetype received = server->ReceivedRequests().size();
        Run(++runs);
        // The retry makes no reservation of its own: the rows kept the numbers from the first run.
        EXPECT_EQ(Calls(Paths::ReserveNumbers), reservations + 1);
        EXPECT_EQ(LocalRowNumbers(), numbers);
        // The retry sends the same numbers, so the server never sees a row under two numbers.
        EXPECT_EQ(SentRecordNumbers(received), numbers);
        EXPECT_EQ(SentEntryNumbers(received), QStringList{numbers[1]});
        EXPECT_TRUE(database->GetPendingRecords().isEmpty());
        EXPECT_TRUE(database->GetPendingEntries().isEmpty());
    }
}

TEST_F(UploadTest, EntriesOfAFailedEntriesPostGoWithTheNextRunAlsoWithoutAPendingRecord)
{
    AddUnnumbered(1);
    AddEntry(Formats::NoNumberMarker, 1);
    // Only the entries post fails, so the record is sent and marked while its entry stays pending.
    server->InjectFault(PathOf(Paths::UploadEntries), Fault::ErrorStatus, 500);

    Run(1);
    EXPECT_TRUE(database->GetPendingRecords().isEmpty());
    ASSERT_EQ(database->GetPendingEntries().size(), 1);
    EXPECT_EQ(CrashMessages().size(), 1);
    EXPECT_EQ(vm->UpdateCaption(), kBefore);

    server->ClearFaults();
    const qsizetype received = server->ReceivedRequests().size();
    Run(2);
    // The total stays at the first run's post: the retry sends the entries without a records post.
    EXPECT_EQ(Calls(Paths::UploadRecords), 1);
    EXPECT_EQ(SentEntryNumbers(received), LocalRowNumbers());
    EXPECT_TRUE(database->GetPendingEntries().isEmpty());
    // A run that sends only entries still updates the caption.
    EXPECT_EQ(vm->UpdateCaption(), RecordTabsViewModel::CaptionFor(kNow));
}

TEST_F(UploadTest, AShortPoolNumbersWhatItCanSendsNothingAndTheNextRunNumbersTheRest)
{
    database->SaveTexts({kLeftOver});
    AddUnnumbered(3);
    // With the reservation failing, the only number available is the left-over.
    server->InjectFault(PathOf(Paths::ReserveNumbers), Fault::ErrorStatus, 500);

    Run(1);
    // The left-over goes to the first row; the other two stay without a number.
    EXPECT_EQ(LocalRowNumbers(), (QStringList{kLeftOver, QString(), QString()}));
    EXPECT_TRUE(Pool().isEmpty());
    // Not even the numbered row is posted while any new row still lacks a number.
    EXPECT_EQ(Calls(Paths::UploadRecords), 0);
    const QStringList crashes = CrashMessages();
    ASSERT_FALSE(crashes.isEmpty());
    EXPECT_TRUE(crashes.last().contains(QStringLiteral("too few reserved numbers"))) << crashes.last().toStdString();
    EXPECT_EQ(vm->UpdateCaption(), kBefore);

    server->ClearFaults();
    Run(2);
    // The retry reserves only for the two rows still without a number.
    EXPECT_EQ(LastReservedCount(), 2);
    const QStringList numbers = LocalRowNumbers();
    EXPECT_EQ(numbers.value(0), kLeftOver);
    EXPECT_TRUE(Record::IsServerNumber(numbers.value(2)));
    EXPECT_EQ(QSet<QString>(numbers.begin(), numbers.end()).size(), 3);
    EXPECT_EQ(SentRecordNumbers(), numbers);
    EXPECT_TRUE(database->GetPendingRecords().isEmpty());
}

TEST_F(UploadTest, ASecondRunDuringARunDoesNothing)
{
    AddChanged(1);
    // A Delay fault holds the records post, so the first run is still waiting when the second
    // starts.
    server->InjectFault(PathOf(Paths::UploadRecords), Fault::Delay, 500);
    QCoro::Task<> first = vm->UploadPendingAsync();
    // The first run is known to be mid-post once the server has seen its request.
    ASSERT_TRUE(quicktest::WaitFor([&] { return Calls(Paths::UploadRecords) == 1; }));
    quicktest::Await(vm->UploadPendingAsync());
    // The second run shows no indicator of its own, and the first run's indicator stays up.
    EXPECT_EQ(dialogs.CallsOf(Kind::ShowLoading).size(), 1);
    EXPECT_TRUE(dialogs.loadingVisible);

    quicktest::Await(std::move(first));
    ExpectIndicatorShownAndHidden(1);
    EXPECT_EQ(Calls(Paths::UploadRecords), 1);
    EXPECT_TRUE(database->GetPendingRecords().isEmpty());

    // Two shows and two hides in total, since dialog counts include the first run.
    Run(2); // once ended, a run starts again (with nothing to do)
}

// Sign-out, or a view model that goes, while the run waits on the server: nothing lands
// afterwards, not on the store of the next session either.
TEST_F(UploadTest, ARunInterruptedWhileItWaitsWritesAndSendsNothingAfterwards)
{
    enum class Interrupt { SignOut, ViewModelGone };
    struct Case
    {
        const QString& path;
        Interrupt interrupt;
    };
    // Interrupted while waiting on the reservation or on the records post; the view-model case
    // needs only the post.
    const Case cases[] = {{Paths::ReserveNumbers, Interrupt::SignOut},
                          {Paths::UploadRecords, Interrupt::SignOut},
                          {Paths::UploadRecords, Interrupt::ViewModelGone}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path.toStdString() << " " << int(c.interrupt));
        // Signs in again, as the previous case signed out; this also starts dialog counts at zero.
        StartSignedIn();
        ResetStore();
        database->SaveTexts({kLeftOver});
        AddUnnumbered(2);
        AddEntry(Formats::NoNumberMarker, 1);
        server->ClearFaults();
        server->InjectFault(PathOf(c.path), Fault::Delay, 800);
        // The held request is the next one at that address.
        const int waitingCalls = Calls(c.path) + 1;

        QCoro::Task<> run = vm->UploadPendingAsync();
        ASSERT_TRUE(quicktest::WaitFor([&] { return Calls(c.path) == waitingCalls; }));
        // The first new row's number while the run waits; at the records post this is the number
        // being sent, and it may still be empty while the run waits on the reservation.
        const QString sentNumber = LocalRowNumbers().value(0);
        if (c.interrupt == Interrupt::SignOut) {
            quicktest::Await(app->SignOut());
            // Sign-out returns to the login page and empties the store.
            EXPECT_EQ(app->MainPage(), App::LoginPageUrl);
            EXPECT_TRUE(database->GetAllRecords().isEmpty());
            // The next session's own work: rows without a number, and one that carries the
            // number the interrupted run sent, with an entry.
            AddUnnumbered(1);
            // A next-session row with the sent number can only be made when the run had already
            // given one.
            if (Record::IsServerNumber(sentNumber)) {
                Store({MakeRecord(QStringLiteral("next"), 1, sentNumber, true, false)});
                AddEntry(sentNumber, 0);
            }
        } else {
            vm.reset();
        }
        // Snapshots after the interruption; anything the run does from here on would change them.
        const std::string state = StoreState();
        const int calls = UploadCalls();

        // The interrupted run is allowed to finish; it must end without touching the new session's
        // store or the server.
        quicktest::Await(std::move(run));
        quicktest::WaitFor([] { return false; }, 300); // a late write of the reservation would land now
        EXPECT_EQ(StoreState(), state);
        EXPECT_EQ(UploadCalls(), calls);
        // The run's loading indicator (and sign-out's own) each hidden once.
        EXPECT_EQ(dialogs.CallsOf(Kind::HideLoading).size(), dialogs.CallsOf(Kind::ShowLoading).size());
        EXPECT_FALSE(dialogs.loadingVisible);
    }
}

} // namespace
