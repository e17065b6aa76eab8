/*
 * Tests SyncService's download, upload and marking steps against the sample server. Each download
 * step is described by a StepCase built with Plain, Period or Coded, or written out by hand for
 * the month, the records and the reserved numbers. A parameterised suite puts every case through
 * success, `null` and empty answers, and a series of injected faults. It checks that a seeded
 * sentinel row survives each failure and that crash messages carry no credentials. The remaining
 * tests cover rollback on store errors, an unopenable store, exact stored contents, pending local
 * rows, lists failing midway, role scoping, chain order, uploads and the end of a session.
 */
#include "ServerFixture.h"
#include "data/RoleScope.h"

#include "data/Formats.h"
#include "server/ApiContract.h"
#include "server/Json.h"
#include "server/SessionGeneration.h"

#include <QScopeGuard>
#include <QSet>

namespace {

using Fault = SampleServer::Fault;
using TestAsync::Wait;
namespace Paths = ApiContract::Paths;

// The period every Period and Coded case asks for; the sample data must hold rows in it, or
// FirstInPeriod throws while the case is being run or seeded.
constexpr qint32 kYear = 2024;
constexpr qint32 kMonth = 3;

template <class Row>
qsizetype Rows(LocalDatabase& db)
{
    // Counts every stored row of the table for Row, whatever its period or code.
    return db.GetAll<Row>().size();
}

template <class Kind, class Filter>
qsizetype CountWhere(const QList<Kind>& list, Filter&& filter)
{
    return std::count_if(list.begin(), list.end(), filter);
}

template <class Kind>
const Kind& FirstInPeriod(const QList<Kind>& list)
{
    for (const Kind& row : list) {
        if (row.Year == kYear && row.Month == kMonth)
            return row;
    }
    // The exception escapes into the test body, so a sample set without rows in 2024/3 fails the
    // test instead of passing with no rows.
    throw std::runtime_error("no sample row in the test period");
}

// One download step and how to see its effect: the rows of its table, a sentinel row that a
// success replaces and a failure keeps, and what the server serves.
struct StepCase
{
    const char* name;
    QString path; // the contract path format whose address gets the faults
    // Receives the fixed copy of the served data so a Coded step can take its code from it.
    std::function<QCoro::Task<int>(const SampleData&)> run;
    // Must leave exactly one row in the table; every SyncStep test asserts or relies on Rows()
    // being 1 after seeding.
    std::function<void(LocalDatabase&, const SampleData&)> seed;
    std::function<qsizetype(LocalDatabase&)> rows;
    // The row count expected after a successful run, computed from the same data the step asked
    // with.
    std::function<qsizetype(const SampleData&)> served;
    std::function<void(SampleData&)> empty; // empties the served list; none where it cannot be
    bool nullFails = false;                 // `null` fails the step instead of leaving the table
    qsizetype rowsAfterEmpty = 1;           // an empty list keeps the sentinel, except where stated
};

template <class Kind>
void SaveOne(LocalDatabase& db, Kind kind)
{
    // SaveList is given a named list holding the single value.
    QList<Kind> list{kind};
    db.SaveList(list);
}

template <class Kind, class Row = decltype(std::declval<Kind>().ToLocalRow())>
StepCase Plain(const char* name, const QString& path, QCoro::Task<int> (*step)(), QList<Kind> SampleData::*list)
{
    // Every Plain step is expected to store the whole served list, because it takes no period; the
    // sentinel is a default-constructed Kind.
    return {name,
            path,
            [step](const SampleData&) { return step(); },
            [](LocalDatabase& db, const SampleData&) { SaveOne(db, Kind{}); },
            &Rows<Row>,
            [list](const SampleData& data) { return (data.*list).size(); },
            [list](SampleData& data) { (data.*list).clear(); }};
}

// A report step with a code: the code is taken from the first served row of the period.
template <class Kind, class Row = decltype(std::declval<Kind>().ToLocalRow())>
StepCase Coded(const char* name, const QString& path, QCoro::Task<int> (*step)(qint32, qint32, QString),
               QList<Kind> SampleData::*list, QString Kind::*code)
{
    // Level2Counts, for example, uses the Level1Code of the first CountSummary in 2024/3. The same
    // value goes into the request, the sentinel and the expected count, so the three agree.
    auto codeOf = [list, code](const SampleData& data) { return FirstInPeriod(data.*list).*code; };
    return {name,
            path,
            [step, codeOf](const SampleData& data) { return step(kYear, kMonth, codeOf(data)); },
            [codeOf, code](LocalDatabase& db, const SampleData& data) {
                // The sentinel carries the same period and code the step asks for, so a success
                // must replace it and a failure must keep it.
                Kind sentinel;
                sentinel.Year = kYear;
                sentinel.Month = kMonth;
                sentinel.*code = codeOf(data);
                SaveOne(db, sentinel);
            },
            &Rows<Row>,
            [list, code, codeOf](const SampleData& data) {
                // If three CountSummaries of 2024/3 share the chosen Level1Code, a success must
                // leave exactly three rows.
                const QString wanted = codeOf(data);
                return CountWhere(data.*list, [&](const Kind& r) { return r.Year == kYear && r.Month == kMonth && r.*code == wanted; });
            },
            [list](SampleData& data) { (data.*list).clear(); }};
}

template <class Kind, class Row = decltype(std::declval<Kind>().ToLocalRow())>
StepCase Period(const char* name, const QString& path, QCoro::Task<int> (*step)(qint32, qint32), QList<Kind> SampleData::*list)
{
    return {name,
            path,
            [step](const SampleData&) { return step(kYear, kMonth); },
            [](LocalDatabase& db, const SampleData&) {
                Kind sentinel;
                sentinel.Year = kYear;
                sentinel.Month = kMonth;
                SaveOne(db, sentinel);
            },
            &Rows<Row>,
            [list](const SampleData& data) {
                // The expected count is every served row of 2024/3, with no code filter.
                return CountWhere(data.*list, [](const Kind& r) { return r.Year == kYear && r.Month == kMonth; });
            },
            [list](SampleData& data) { (data.*list).clear(); }};
}

// Built afresh on each call. The test parameter is an index into this list, so its order must be
// the same at instantiation, naming and SetUp.
QList<StepCase> StepCases()
{
    QList<StepCase> cases{
        Plain("UserAccounts", Paths::UserAccounts, &SyncService::DownloadUserAccounts, &SampleData::Accounts),
        Plain("InfoRecords", Paths::InfoRecords, &SyncService::DownloadInfoRecords, &SampleData::InfoRecords),
        Plain("Lookup0Items", Paths::LookupA, &SyncService::DownloadLookup0Items, &SampleData::LookupsA),
        Plain("LookupB", Paths::LookupB, &SyncService::DownloadLookupB, &SampleData::LookupsB),
        Plain("LookupC", Paths::LookupC, &SyncService::DownloadLookupC, &SampleData::LookupsC),
        Plain("LookupD", Paths::LookupD, &SyncService::DownloadLookupD, &SampleData::LookupsD),
        Plain("LookupE", Paths::LookupE, &SyncService::DownloadLookupE, &SampleData::LookupsE),
        Plain("LookupF", Paths::LookupF, &SyncService::DownloadLookupF, &SampleData::LookupsF),
        Plain("LookupG", Paths::LookupG, &SyncService::DownloadLookupG, &SampleData::LookupsG),
        Plain("LinkTriples", Paths::LinkTriples, &SyncService::DownloadLinkTriples, &SampleData::LinkTriples),
        Plain("Level1Units", Paths::Level1Units, &SyncService::DownloadLevel1Units, &SampleData::Level1Units),
        Plain("Level2Units", Paths::Level2Units, &SyncService::DownloadLevel2Units, &SampleData::Level2Units),
        Plain("PeriodRecords", Paths::PeriodRecords, &SyncService::DownloadPeriodRecords, &SampleData::PeriodRecords),
        Plain("BreakdownRows", Paths::Breakdowns, &SyncService::DownloadBreakdownRows, &SampleData::Breakdowns),
        Period("Level1Amounts", Paths::Level1Amounts, &SyncService::DownloadLevel1Amounts, &SampleData::Level1Amounts),
        Period("Level1Counts", Paths::CountSummaries, &SyncService::DownloadLevel1Counts, &SampleData::CountSummaries),
        Coded("Level2Counts", Paths::CountSummariesByLevel1, &SyncService::DownloadLevel2Counts, &SampleData::CountSummaries, &CountSummary::Level1Code),
        Coded("Level3Counts", Paths::CountSummariesByLevel2, &SyncService::DownloadLevel3Counts, &SampleData::CountSummaries, &CountSummary::Level2Code),
        Coded("Level2Amounts", Paths::Level2Amounts, &SyncService::DownloadLevel2Amounts, &SampleData::Level2Amounts, &AmountTripleB::Text1),
        Coded("Level3Amounts", Paths::Level3Amounts, &SyncService::DownloadLevel3Amounts, &SampleData::Level3Amounts, &AmountTripleC::Text1),
        Coded("Level4Amounts", Paths::Level4Amounts, &SyncService::DownloadLevel4Amounts, &SampleData::Level4Amounts, &AmountPair::Text1),
    };
    // Month totals are a single row, so success expects 1. The trailing {} leaves `empty` unset,
    // which skips the rerun and empty-list checks for this case.
    StepCase month{"Month", Paths::MonthTotals, [](const SampleData&) { return SyncService::DownloadMonth(); },
                   [](LocalDatabase& db, const SampleData&) { db.SaveMonthTotals(MonthTotals{}); },
                   &Rows<MonthTotalsRow>, [](const SampleData&) { return qsizetype(1); }, {}};
    StepCase records{"RecordsAndDetails", Paths::Records, [](const SampleData&) { return SyncService::DownloadRecordsAndDetails(); },
                     [](LocalDatabase& db, const SampleData&) { db.SaveRecords({Record{}}); },
                     &Rows<RecordRow>, [](const SampleData& data) { return data.Records.size(); },
                     [](SampleData& data) { data.Records.clear(); }};
    // A `null` body fails this step with one crash record, though the table is still kept.
    records.nullFails = true;
    records.rowsAfterEmpty = 0; // a present empty list empties the downloaded records
    // Seeds "kept" and asks for 3 more; reserved numbers are appended, so success expects 1 + 3 =
    // 4 rows. There is no `empty`, since a rerun would add 3 more.
    StepCase numbers{"ReservedNumbers", Paths::ReserveNumbers, [](const SampleData&) { return SyncService::RequestReservedNumbers(3); },
                     [](LocalDatabase& db, const SampleData&) { db.SaveTexts({QStringLiteral("kept")}); },
                     &Rows<TextItemRow>, [](const SampleData&) { return qsizetype(1 + 3); }, {}};
    cases << month << records << numbers;
    return cases;
}

// The parameter is a position in StepCases().
class SyncStep : public ServerFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        // Pinned to the server's `today`, so the month step asks for the month the server serves.
        Clock::SetFixedNow(QDateTime(QDate(2024, 5, 15), QTime(12, 0), Qt::LocalTime));
        step = StepCases().at(GetParam());
        served = server->Data(); // what the step asks for stays fixed when a test empties a list
    }
    void TearDown() override
    {
        Clock::SetFixedNow({});
        ServerFixture::TearDown();
    }

    int Run() { return Wait(step.run(served)); }
    void Seed() { step.seed(*database, served); }
    qsizetype Rows() { return step.rows(*database); }

    StepCase step;
    SampleData served;
};

// Seeds the sentinel, then checks that one successful run replaces it with exactly the served rows
// and records nothing.
TEST_P(SyncStep, SucceedsAndReplacesItsRows)
{
    Seed();
    ASSERT_EQ(Rows(), 1);
    const qsizetype expected = step.served(served);
    // A step that stored no rows would be indistinguishable from one that only cleared the table.
    ASSERT_GT(expected, 0) << "the sample data must serve rows for " << step.name;
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(Rows(), expected);
    EXPECT_TRUE(CrashRecords().isEmpty());
    // Running it again gives the same rows, not twice as many.
    if (step.empty) {
        // A rerun must not add rows on top of the first run's.
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(Rows(), expected);
    }
}

TEST_P(SyncStep, EmptyAndNullAnswers)
{
    Seed();
    // The `null` body goes only to this step's address; other requests are answered normally.
    server->InjectFault(PathOf(step.path), Fault::NullBody);
    // Most steps treat `null` as nothing to change and answer 1; the records step fails.
    EXPECT_EQ(Run(), step.nullFails ? 0 : 1);
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(CrashRecords().size(), step.nullFails ? 1 : 0);
    server->ClearFaults();
    if (step.empty) {
        // Empties the server's list, while `served` keeps the original so the step still asks for
        // the same period and code.
        server->ModifyData(step.empty);
        EXPECT_EQ(Run(), 1);
        // 1 for most cases, because an empty list keeps the sentinel; 0 for the records, where it
        // empties the table.
        EXPECT_EQ(Rows(), step.rowsAfterEmpty);
    }
}

// Every fault: answer 0, the table as it was, one redacted record of the error.
TEST_P(SyncStep, EveryFaultAnswersZeroAndLeavesTheTable)
{
    Seed();
    struct Case { Fault fault; int value; };
    // The value is the status code for ErrorStatus and the delay in milliseconds for Delay; the
    // other faults leave it 0.
    const Case faults[] = {
        {Fault::ErrorStatus, 500}, {Fault::ErrorStatus, 404}, {Fault::EmptyBody, 0}, {Fault::MalformedJson, 0},
        {Fault::TruncatedJson, 0}, {Fault::WrongTypes, 0}, {Fault::DropConnection, 0}, {Fault::Delay, 3000},
    };
    int recorded = 0;
    for (const Case& c : faults) {
        // Only one fault is active per round.
        server->ClearFaults();
        server->InjectFault(PathOf(step.path), c.fault, c.value);
        // Against a 3000 ms delay the transfer times out after 300 ms; every other fault gets 20
        // s, so it fails on the fault itself and not on the clock.
        ApiClient::SetTransferTimeout(std::chrono::milliseconds(c.fault == Fault::Delay ? 300 : 20'000));
        EXPECT_EQ(Run(), 0) << "fault " << int(c.fault);
        EXPECT_EQ(Rows(), 1) << "fault " << int(c.fault);
        const auto records = CrashRecords();
        // The record file keeps growing across rounds, so after the n-th fault it must hold
        // exactly n records.
        ASSERT_EQ(records.size(), ++recorded) << "fault " << int(c.fault);
        const QString message = records.last().value(QStringLiteral("message")).toString();
        EXPECT_FALSE(message.isEmpty());
        // Checks that the message holds no URL scheme, no address segment with the user's code, no
        // password in either form and no Basic authorisation prefix.
        for (const QString& secret : {QStringLiteral("http"), user_.account.Code + QLatin1Char('/'), user_.password,
                                      ApiContract::TransformPassword(user_.password), QStringLiteral("Basic ")})
            EXPECT_FALSE(message.contains(secret)) << message.toStdString();
    }
}

// Names each instance after its case, e.g.
// "Steps/SyncStep.EveryFaultAnswersZeroAndLeavesTheTable/LookupC".
INSTANTIATE_TEST_SUITE_P(Steps, SyncStep, ::testing::Range(0, int(StepCases().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(StepCases().at(info.param).name); });

using SyncServiceTest = ServerFixture;

TEST_F(SyncServiceTest, AFailedSaveRollsTheClearBack)
{
    SaveOne(*database, LookupB{1, QStringLiteral("old"), 1, false});
    // The trigger lets only rows with the text 'old' in, so inserting the served rows aborts after
    // the table has been cleared. Finding the old row afterwards shows the clear and the inserts
    // share one transaction.
    database->Connection().Exec("CREATE TRIGGER refuse BEFORE INSERT ON \"LookupBRow\" WHEN NEW.\"Text\" <> 'old' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(Wait(SyncService::DownloadLookupB()), 0);
    const auto rows = database->GetAll<LookupBRow>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Text, QStringLiteral("old"));
    ASSERT_EQ(CrashRecords().size(), 1);
    // Store failures are recorded under a type naming DatabaseError.
    EXPECT_TRUE(CrashRecords()[0].value(QStringLiteral("type")).toString().contains(QStringLiteral("DatabaseError")));
}

// A store that cannot be opened (here a folder where its file belongs) fails each step of the
// full synchronisation the same way: it answers 0 and records the error, and throws nothing.
TEST_F(SyncServiceTest, AStoreThatCannotBeOpenedFailsEveryStepWithARecord)
{
    // Detached so that each step has to open the store at its default path.
    SyncService::UseDatabase(nullptr);
    const QByteArray home = qgetenv("HOME");
    // The guard runs even when an assertion ends the test early, closing whatever store the steps
    // opened and restoring HOME for later tests.
    const auto restore = qScopeGuard([&] {
        SyncService::CloseStore();
        qputenv("HOME", home);
    });
    qputenv("HOME", dir.filePath(QStringLiteral("home")).toUtf8());
    // DefaultPath is evaluated after HOME has moved into the temporary folder; creating a folder
    // there makes opening the database file fail.
    ASSERT_TRUE(QDir().mkpath(LocalDatabase::DefaultPath()));
    const QList<SyncService::Step> steps = SyncService::FullSynchronisationSteps();
    for (qsizetype i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i + 1);
        int answer = -1;
        EXPECT_NO_THROW(answer = Wait(steps[i]()));
        EXPECT_EQ(answer, 0);
        const auto records = CrashRecords();
        // Records accumulate, one per step, so after step i + 1 there are exactly i + 1.
        ASSERT_EQ(records.size(), i + 1);
        EXPECT_TRUE(records.last().value(QStringLiteral("type")).toString().contains(QStringLiteral("DatabaseError")));
    }
}

TEST_F(SyncServiceTest, DownloadsAreExact)
{
    ASSERT_EQ(Wait(SyncService::DownloadBreakdownRows()), 1);
    // With AllCodesText as the code, every Level3 amount of 2024/3 is expected in the store.
    ASSERT_EQ(Wait(SyncService::DownloadLevel3Amounts(kYear, kMonth, Formats::AllCodesText)), 1);
    // Clears a SavedAt field where the type has one before serialising, since the server's rows
    // carry no local save time.
    auto text = [](auto kind) {
        if constexpr (requires { kind.SavedAt; })
            kind.SavedAt = QDateTime();
        return Json::WriteObject(kind);
    };
    QStringList stored, served;
    for (const AmountBreakdownRow& row : database->GetAll<AmountBreakdownRow>())
        stored << QString::fromUtf8(text(static_cast<const AmountBreakdown&>(row)));
    for (const AmountBreakdown& row : server->Data().Breakdowns)
        served << QString::fromUtf8(text(row));
    for (const AmountTripleCRow& row : database->GetAll<AmountTripleCRow>())
        stored << QString::fromUtf8(text(static_cast<const AmountTripleC&>(row)));
    for (const AmountTripleC& row : server->Data().Level3Amounts) {
        if (row.Year == kYear && row.Month == kMonth)
            served << QString::fromUtf8(text(row));
    }
    // Both sides are sorted, so the comparison ignores storage order and checks only that the
    // contents match.
    stored.sort();
    served.sort();
    EXPECT_EQ(stored, served);
}

TEST_F(SyncServiceTest, RecordsAndDetailsKeepWhatTheDeviceHasNotSent)
{
    // A record made on the device, linked to its entry through local number 7; neither has been
    // sent.
    RecordRow pending;
    pending.TextA = QStringLiteral("made here");
    pending.LocalNumber = 7;
    database->InsertRecord(pending);
    RecordEntryRow pendingEntry;
    pendingEntry.RecordLocalNumber = 7;
    pendingEntry.Text = QStringLiteral("note");
    database->InsertEntry(pendingEntry);

    ASSERT_EQ(Wait(SyncService::DownloadRecordsAndDetails()), 1);
    const auto& data = server->Data();
    // The download replaces only the served records; the pending one stays, giving served + 1.
    EXPECT_EQ(database->GetAllRecords().size(), data.Records.size() + 1);
    QSet<QString> numbers;
    for (const Record& record : data.Records)
        numbers.insert(record.Number);
    // Only entries whose record number was served are expected.
    const qsizetype servedEntries = CountWhere(data.Entries, [&](const RecordEntry& e) { return numbers.contains(e.RecordNumber); });
    EXPECT_EQ(database->GetAllEntries().size(), servedEntries + 1);
    EXPECT_EQ(database->GetPendingRecords().size(), 1);
    EXPECT_EQ(database->GetPendingEntries().size(), 1);

    // An empty record list empties the downloaded records, asks for no entries and keeps them.
    const int entryRequests = server->RequestCount(PathOf(Paths::EntriesOfRecords));
    server->ModifyData([](SampleData& d) { d.Records.clear(); });
    ASSERT_EQ(Wait(SyncService::DownloadRecordsAndDetails()), 1);
    EXPECT_EQ(database->GetAllRecords().size(), 1);
    EXPECT_EQ(database->GetAllEntries().size(), servedEntries + 1);
    EXPECT_EQ(server->RequestCount(PathOf(Paths::EntriesOfRecords)), entryRequests);
}

TEST_F(SyncServiceTest, RecordsStayWhenTheEntriesFail)
{
    // Only the entries address fails; the records request is still answered.
    server->InjectFault(PathOf(Paths::EntriesOfRecords), Fault::ErrorStatus, 500);
    EXPECT_EQ(Wait(SyncService::DownloadRecordsAndDetails()), 0);
    EXPECT_EQ(database->GetAllRecords().size(), server->Data().Records.size());
    EXPECT_TRUE(database->GetAllEntries().isEmpty());
    ASSERT_EQ(CrashRecords().size(), 1);
    // The message begins with the name of the failing part, here the entries.
    EXPECT_TRUE(CrashRecords()[0].value(QStringLiteral("message")).toString().startsWith(QStringLiteral("EntriesOfRecords")));
}

// Every record and entry again under new numbers: answers that arrive in many parts.
void Enlarge(SampleData& data)
{
    // Copies are taken first so the loops below do not walk over the rows they append; 20 copies
    // make 21 times as many rows.
    const QList<Record> records = data.Records;
    const QList<RecordEntry> entries = data.Entries;
    for (int copy = 1; copy <= 20; ++copy) {
        // Copy 3 of number "42" becomes "3000042"; a number that does not parse as an integer
        // becomes copy × 1,000,000.
        const auto renumbered = [copy](const QString& number) { return QString::number(copy * 1'000'000 + number.toInt()); };
        for (Record record : records) {
            record.Number = renumbered(record.Number);
            data.Records.append(record);
        }
        for (RecordEntry entry : entries) {
            entry.RecordNumber = renumbered(entry.RecordNumber);
            data.Entries.append(entry);
        }
    }
}

// Every stored row of a kind, with its key: what must stay exactly as it was.
template <class Row>
QStringList Snapshot(LocalDatabase& db)
{
    using Kind = std::conditional_t<std::is_same_v<Row, RecordRow>, Record, RecordEntry>;
    QStringList rows;
    for (const Row& row : db.GetAll<Row>()) {
        // The key is RowId for records and LocalId for entries. Equal snapshots mean no row was
        // rewritten, renumbered or had its upload flag changed.
        qint32 key = 0;
        if constexpr (std::is_same_v<Row, RecordRow>)
            key = row.RowId;
        else
            key = row.LocalId;
        rows << QStringLiteral("%1 %2 ").arg(key).arg(row.IsUploaded) + QString::fromUtf8(Json::WriteObject(static_cast<const Kind&>(row)));
    }
    return rows;
}

TEST_F(SyncServiceTest, AFailureInTheMiddleOfAStreamedListLeavesTheOldRowsOfThatTable)
{
    // The first download fills both tables, so the snapshots below hold served rows as well as the
    // pending one.
    ASSERT_EQ(Wait(SyncService::DownloadRecordsAndDetails()), 1);
    RecordRow pending;
    pending.TextA = QStringLiteral("made here");
    pending.LocalNumber = 7;
    database->InsertRecord(pending);
    const QStringList records = Snapshot<RecordRow>(*database);
    const QStringList entries = Snapshot<RecordEntryRow>(*database);
    // Makes the lists 21 times longer, so the faults below strike partway through a long answer.
    server->ModifyData(&Enlarge);

    // Network and parse failures halfway through the records: neither table changes.
    for (const Fault fault : {Fault::TruncatedJson, Fault::WrongTypes}) {
        server->InjectFault(PathOf(Paths::Records), fault);
        EXPECT_EQ(Wait(SyncService::DownloadRecordsAndDetails()), 0);
        EXPECT_EQ(Snapshot<RecordRow>(*database), records);
        EXPECT_EQ(Snapshot<RecordEntryRow>(*database), entries);
        server->ClearFaults();
    }
    // A store failure at the swap.
    database->Connection().Exec("CREATE TRIGGER refuse BEFORE INSERT ON \"RecordRow\" BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_EQ(Wait(SyncService::DownloadRecordsAndDetails()), 0);
    EXPECT_EQ(Snapshot<RecordRow>(*database), records);
    database->Connection().Exec("DROP TRIGGER refuse");

    // Halfway through the entries: the records are the new ones, the entries the old.
    server->InjectFault(PathOf(Paths::EntriesOfRecords), Fault::TruncatedJson);
    // The records request succeeds here, so that table holds the enlarged served list plus the
    // pending row.
    EXPECT_EQ(Wait(SyncService::DownloadRecordsAndDetails()), 0);
    EXPECT_EQ(database->GetAllRecords().size(), server->Data().Records.size() + 1);
    EXPECT_EQ(Snapshot<RecordEntryRow>(*database), entries);
    // 4 = two record faults + the refused store write + the entries fault.
    EXPECT_EQ(CrashRecords().size(), 4);

    // Complete answers replace them, in the order served; an empty entries list empties its table.
    server->ClearFaults();
    ASSERT_EQ(Wait(SyncService::DownloadRecordsAndDetails()), 1);
    const auto stored = database->GetAllRecords();
    ASSERT_EQ(stored.size(), server->Data().Records.size() + 1);
    // The pending row comes first, and the served records follow it at offset 1, in the order
    // served.
    EXPECT_EQ(stored[0].TextA, pending.TextA);
    // Samples every 997th record rather than checking all of them.
    for (qsizetype i = 0; i < server->Data().Records.size(); i += 997)
        EXPECT_EQ(stored[i + 1].Number, server->Data().Records[i].Number);
    QSet<QString> numbers;
    for (const Record& record : server->Data().Records)
        numbers.insert(record.Number);
    EXPECT_EQ(database->GetAllEntries().size(),
              CountWhere(server->Data().Entries, [&](const RecordEntry& e) { return numbers.contains(e.RecordNumber); }));
    // No pending entry was made in this test, so an empty entries answer leaves that table with no
    // rows at all.
    server->ModifyData([](SampleData& data) { data.Entries.clear(); });
    ASSERT_EQ(Wait(SyncService::DownloadRecordsAndDetails()), 1);
    EXPECT_TRUE(database->GetAllEntries().isEmpty());
}

TEST_F(SyncServiceTest, RoleScopedListsFollowTheSignedInUser)
{
    // With the OwnScope role the server serves only the signed-in user's records.
    SignIn(server->UserWithRole(RoleWords::OwnScope));
    ASSERT_EQ(Wait(SyncService::DownloadRecordsAndDetails()), 1);
    const auto rows = database->GetAllRecords();
    EXPECT_EQ(rows.size(), CountWhere(server->Data().Records, [&](const Record& r) { return r.UserId == user_.account.Id; }));
    for (const RecordRow& row : rows)
        EXPECT_EQ(row.UserId, user_.account.Id);
}

TEST_F(SyncServiceTest, MonthReplacesTheTableWithOneRecord)
{
    // Pinned so the step asks for 2024/5.
    Clock::SetFixedNow(QDateTime(QDate(2024, 5, 15), QTime(12, 0), Qt::LocalTime));
    // Two older months seeded; the step must replace the whole table with the one month it
    // fetched.
    database->SaveMonthTotals(MonthTotals{QStringLiteral("old"), 2024, 4, {}, 1, 2, 3});
    database->SaveMonthTotals(MonthTotals{QStringLiteral("older"), 2024, 3, {}, 1, 2, 3});
    EXPECT_EQ(Wait(SyncService::DownloadMonth()), 1);
    Clock::SetFixedNow({});
    const auto rows = database->GetAll<MonthTotalsRow>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Year, 2024);
    EXPECT_EQ(rows[0].Month, 5);
    // Exactly one request went to the month address ending "2024/5".
    EXPECT_EQ(server->RequestCount(PathOf(Paths::MonthTotals) + QStringLiteral("2024/5")), 1);
}

TEST_F(SyncServiceTest, ReservedNumbersAreAppended)
{
    // Two texts already held, then 3 reserved: 5 in all, with "A" still first because new numbers
    // are appended.
    database->SaveTexts({QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(Wait(SyncService::RequestReservedNumbers(3)), 1);
    EXPECT_EQ(database->GetNumberPool().size(), 5);
    // Asking for none still answers 1 and adds nothing.
    EXPECT_EQ(Wait(SyncService::RequestReservedNumbers(0)), 1);
    EXPECT_EQ(database->GetNumberPool().size(), 5);
    EXPECT_EQ(database->GetNumberPool().first().Text, QStringLiteral("A"));
}

TEST_F(SyncServiceTest, ReportStepPassesMonthZeroAndAllCodesOnUnchanged)
{
    // A row with code "X" is seeded in the previous year and copied into kYear; both lie outside
    // what the server serves.
    CountSummary otherYear;
    otherYear.Year = kYear - 1;
    otherYear.Month = 1;
    otherYear.Level1Code = QStringLiteral("X");
    CountSummary sameYear = otherYear;
    sameYear.Year = kYear;
    QList<CountSummary> seeded{otherYear, sameYear};
    database->SaveList(seeded);

    // Month 0 is passed through unchanged, as the request address below shows.
    EXPECT_EQ(Wait(SyncService::DownloadLevel2Counts(kYear, 0, Formats::AllCodesText)), 1);
    EXPECT_EQ(server->RequestCount(PathOf(Paths::CountSummariesByLevel1) + QStringLiteral("2024/0/ALL")), 1);
    const auto rows = database->GetAll<CountSummaryRow>();
    const qsizetype served = CountWhere(server->Data().CountSummaries, [](const CountSummary& r) { return r.Year == kYear; });
    // Month 0 makes the whole of 2024 the replaced range, so the seeded 2024 row goes; the 2023
    // row stays, giving served + 1.
    EXPECT_EQ(rows.size(), served + 1); // the whole year replaced, the other year kept
    EXPECT_EQ(CountWhere(rows, [](const CountSummaryRow& r) { return r.Level1Code == QLatin1String("X"); }), 1);
}

TEST_F(SyncServiceTest, ASignedOutSessionWritesNothing)
{
    SaveOne(*database, LookupC{1, QStringLiteral("before"), 1, false});
    // The answer is delayed 400 ms, giving time to end the session while the request is in flight.
    server->InjectFault(PathOf(Paths::LookupC), Fault::Delay, 400);
    auto task = SyncService::DownloadLookupC();
    ASSERT_TRUE(TestAsync::WaitUntil([&] { return server->RequestCount(PathOf(Paths::LookupC)) > 0; }));
    // The session ends after the request was sent but before its answer arrives; the step then
    // answers 0 and writes nothing.
    SessionGeneration::Advance();
    EXPECT_EQ(Wait(std::move(task)), 0);
    const auto rows = database->GetAll<LookupCRow>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].Text, QStringLiteral("before"));

    // The next session's steps write again.
    server->ClearFaults();
    EXPECT_EQ(Wait(SyncService::DownloadLookupC()), 1);
    EXPECT_EQ(database->GetAll<LookupCRow>().size(), server->Data().LookupsC.size());
}

TEST_F(SyncServiceTest, ChainsRunEveryStepWhateverOneAnswers)
{
    const auto chain = SyncService::FullSynchronisationSteps();
    // The full synchronisation has 14 distinct steps; the breakdown and period-record downloads
    // are not among them.
    ASSERT_EQ(chain.size(), 14);
    EXPECT_EQ(chain[0], &SyncService::DownloadMonth);
    EXPECT_EQ(chain[1], &SyncService::DownloadRecordsAndDetails);
    EXPECT_EQ(chain[8], &SyncService::DownloadLookup0Items);
    EXPECT_EQ(chain[9], &SyncService::DownloadInfoRecords);
    const QSet<SyncService::Step> distinct(chain.begin(), chain.end());
    EXPECT_EQ(distinct.size(), 14);
    EXPECT_FALSE(distinct.contains(&SyncService::DownloadBreakdownRows));
    EXPECT_FALSE(distinct.contains(&SyncService::DownloadPeriodRecords));
    // The re-download: the same order without the thirteenth step; steps 1, 10, 11 and 14 are
    // their table-rebuilding forms.
    const auto redownload = SyncService::RedownloadSteps();
    auto expected = chain;
    // Index 12 is the thirteenth step; after its removal, `expected` lines up position by position
    // with the re-download.
    expected.removeAt(12);
    ASSERT_EQ(redownload.size(), expected.size());
    const QList<qsizetype> rebuilding{0, 9, 10, 12};
    // A position must match exactly when it is not one of the rebuilding ones, and must differ
    // when it is.
    for (qsizetype i = 0; i < redownload.size(); ++i)
        EXPECT_EQ(redownload[i] == expected[i], !rebuilding.contains(i)) << "position " << i;

    Clock::SetFixedNow(QDateTime(QDate(2024, 5, 15), QTime(12, 0), Qt::LocalTime));
    server->InjectFault(PathOf(Paths::LookupD), Fault::ErrorStatus, 500);
    // 13 = 14 steps less the LookupD step, whose address answers 500; the steps after it still
    // ran.
    EXPECT_EQ(Wait(SyncService::FullSynchronisation()), 13);
    // The failed step leaves its table as it was, empty in this fresh database.
    EXPECT_TRUE(database->GetAll<LookupDRow>().isEmpty());
    EXPECT_EQ(database->GetAll<LookupERow>().size(), server->Data().LookupsE.size());
    EXPECT_EQ(database->GetAll<LinkedItemRow>().size(), server->Data().Level2Units.size());
    EXPECT_EQ(database->GetAll<MonthTotalsRow>().size(), 1);
    EXPECT_EQ(CrashRecords().size(), 1);

    server->ClearFaults();
    // The re-download has 13 steps, and all of them succeed now that the fault is gone.
    EXPECT_EQ(Wait(SyncService::FullRedownload()), 13);
    EXPECT_EQ(database->GetAll<LookupDRow>().size(), server->Data().LookupsD.size());
    Clock::SetFixedNow({});
}

TEST_F(SyncServiceTest, UploadsSendTheirBodyAndAnswerTheServerListOrFail)
{
    Record record;
    record.TextA = QStringLiteral("new");
    record.UserId = user_.account.Id;
    record.RecordDate = QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::LocalTime);
    const QByteArray records = Json::WriteList(QList<Record>{record});
    // A successful upload answers with the server's list, read here; the server fills in the
    // record's number.
    auto answer = Wait(SyncService::UploadRecords(records)).Read();
    ASSERT_TRUE(answer);
    ASSERT_EQ(answer->size(), 1);
    EXPECT_FALSE(answer->first().Number.isEmpty());
    EXPECT_EQ(answer->first().TextA, QStringLiteral("new"));

    // The entry refers to the record by the number the server just gave it.
    RecordEntry entry{answer->first().Number, QStringLiteral("text"), record.RecordDate, user_.account.Id, false};
    const QByteArray entries = Json::WriteList(QList<RecordEntry>{entry});
    const auto sent = Wait(SyncService::UploadRecordEntries(entries)).Read();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->size(), 1);

    // An error status is a failed upload, whatever its body.
    server->InjectFault(PathOf(Paths::UploadEntries), Fault::ErrorStatus, 500);
    // Upload failures throw to the caller instead of answering 0.
    EXPECT_THROW(Wait(SyncService::UploadRecordEntries(entries)), ApiError);
    server->InjectFault(PathOf(Paths::UploadRecords), Fault::ErrorStatus, 409);
    EXPECT_THROW(Wait(SyncService::UploadRecords(records)), ApiError);
    // Neither failed upload added a crash record.
    EXPECT_TRUE(CrashRecords().isEmpty()); // the caller decides what to record
}

// The answer marks the first row of each server number it names, and nothing else of it; a
// failure anywhere, in the answer or in the middle of the writes, leaves the store as it was.
TEST_F(SyncServiceTest, AnUploadAnswerMarksItsRecordsInOneTransaction)
{
    const QDateTime before(QDate(2024, 1, 2), QTime(3, 4));
    const QDateTime now(QDate(2024, 5, 15), QTime(12, 0));
    const QString wallClock = QStringLiteral("yyyy-MM-dd hh:mm");
    // Each row starts unsent, with an upload time of `before`, so any mark shows up as flag 1 and
    // the `now` time.
    const auto pendingRow = [&](const QString& number, const QString& text) {
        RecordRow row;
        row.Number = number;
        row.TextA = text;
        row.UploadedAt = before;
        row.IsUploaded = false;
        database->InsertRecord(row);
    };
    const auto state = [&] {
        QStringList rows;
        for (const RecordRow& row : database->GetAllRecords())
            rows << QStringLiteral("%1 %2 %3 %4").arg(row.Number, row.TextA).arg(row.IsUploaded).arg(row.UploadedAt->toString(wallClock));
        return rows;
    };
    // Wraps a raw body as the answer of the step named "UploadRecords", read as a list of Record.
    const auto answerOf = [](const QByteArray& body) {
        return SyncService::RecordsAnswer({body}, QStringLiteral("UploadRecords"), &Json::ReadList<Record>);
    };
    const auto answerNaming = [&](const QStringList& numbers) {
        QList<Record> records;
        for (const QString& number : numbers) {
            Record record;
            record.Number = number;
            record.TextA = QStringLiteral("as the server has it"); // the answer's other fields change nothing
            records << record;
        }
        return answerOf(Json::WriteList(records));
    };
    // Two rows share number 11, to show that only the first of them is marked.
    pendingRow(QStringLiteral("11"), QStringLiteral("first of 11"));
    pendingRow(QStringLiteral("11"), QStringLiteral("second of 11"));
    pendingRow(QStringLiteral("12"), QStringLiteral("twelve"));
    pendingRow(Formats::NoNumberMarker, QStringLiteral("unnumbered"));
    pendingRow(QStringLiteral("13"), QStringLiteral("not in the answer"));
    const QStringList untouched = state();

    // A failure leaves every row as it was: a malformed answer, a write refused halfway.
    EXPECT_THROW(Wait(SyncService::MarkUploaded(answerOf("[{\"Number\": \"11\"}, {\"Num"), SessionGeneration::Current(), now)),
                 Json::JsonError);
    // The answer names 11 before 12, so 11 is updated first and 12 is then refused; finding 11
    // unmarked afterwards shows the two updates were rolled back together.
    database->Connection().Exec("CREATE TRIGGER refuse BEFORE UPDATE ON \"RecordRow\" WHEN NEW.\"Number\" = '12' "
                                "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(Wait(SyncService::MarkUploaded(answerNaming({QStringLiteral("11"), QStringLiteral("12")}), SessionGeneration::Current(), now)),
                 DatabaseError);
    database->Connection().Exec("DROP TRIGGER refuse");
    EXPECT_EQ(state(), untouched);

    // `null` marks nothing; nor does a session that has ended.
    EXPECT_FALSE(Wait(SyncService::MarkUploaded(answerOf("null"), SessionGeneration::Current(), now)));
    // A generation taken before Advance counts as ended: the call returns true but writes nothing.
    const quint64 ended = SessionGeneration::Current();
    SessionGeneration::Advance();
    EXPECT_TRUE(Wait(SyncService::MarkUploaded(answerNaming({QStringLiteral("11")}), ended, now)));
    EXPECT_EQ(state(), untouched);

    // Also names a number with no row (99), an empty number, the no-number marker and 11 a second
    // time; none of these marks anything more.
    const QStringList named{QStringLiteral("12"), QStringLiteral("11"), QStringLiteral("99"), QString(), Formats::NoNumberMarker,
                            QStringLiteral("11")};
    EXPECT_TRUE(Wait(SyncService::MarkUploaded(answerNaming(named), SessionGeneration::Current(), now)));
    const QString at = now.toString(wallClock);
    const QString was = before.toString(wallClock);
    // Only the first 11 and 12 get flag 1 and the `now` time; the second 11, the unnumbered row
    // and 13 keep their old state.
    EXPECT_EQ(state(), (QStringList{QStringLiteral("11 first of 11 1 ") + at, QStringLiteral("11 second of 11 0 ") + was,
                                    QStringLiteral("12 twelve 1 ") + at, Formats::NoNumberMarker + QStringLiteral(" unnumbered 0 ") + was,
                                    QStringLiteral("13 not in the answer 0 ") + was}));
}

} // namespace
