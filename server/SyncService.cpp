#include "SyncService.h"

#include "ApiClient.h"
#include "ApiContract.h"
#include "Json.h"
#include "JsonStream.h"
#include "SessionGeneration.h"
#include "StoreThreads.h"
#include "SyncEvents.h"

#include "data/AppSettings.h"
#include "data/LocalDatabase.h"
#include "platform/services/CrashReporter.h"

#include <atomic>

namespace {

std::atomic<LocalDatabase*> databaseOverride{nullptr};

void Report(const std::exception& error)
{
    CrashReporter::Instance().RecordException(error);
}

// A table reset of the re-download that failed: its step rethrows it instead of recording it,
// so the re-download records it once and stops there.
class TableResetError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Rebuilds a table with its current columns inside the replace that refills it.
template <class Row>
void ResetForRefill(LocalDatabase& db)
{
    try {
        db.ResetTable<Row>();
    } catch (const std::exception& error) {
        throw TableResetError(error.what());
    }
}

void ReportUnknown(const char* step)
{
    CrashReporter::Instance().RecordException(QStringLiteral("%1: unknown error").arg(QLatin1String(step)));
}

// Runs a replace inside one write transaction of the writer, unless the session that started
// the step has signed out. The check comes after the write lock is taken, so nothing lands
// after sign-out's clear. Answers 1 when it wrote, 0 when the session had ended.
template <class Replace>
int ReplaceInSession(LocalDatabase& db, quint64 session, Replace&& replace)
{
    bool written = false;
    db.InTransaction([&] {
        if (SessionGeneration::IsCurrent(session)) {
            replace();
            written = true;
        }
    });
    return written ? 1 : 0;
}

// One download step: fetch on the UI thread, then on the writer thread parse the answer and,
// when it holds rows, `replace` the table's rows with them. Fetch and replace are held by
// value: the step outlives its caller's stack frame.
template <class Fetch, class Replace>
QCoro::Task<int> RunDownload(const char* step, Fetch fetch, Replace replace)
{
    const quint64 session = SessionGeneration::Current();
    try {
        auto answer = co_await fetch(SyncService::FirstRequestText(), SyncService::SecondRequestText());
        // GCC 12 mishandles a lambda temporary inside a co_await expression: queue it first.
        QFuture<int> written = StoreWriter().Run<int>(
            SyncService::Database().Path(), [unread = std::move(answer), replace, session](LocalDatabase& db) mutable {
                auto list = unread.Read(); // parsed before the transaction: the lock covers only the writes
                if (!list || list->isEmpty())
                    return 1;
                return ReplaceInSession(db, session, [&] { replace(db, *list); });
            });
        co_return co_await written;
    } catch (const TableResetError&) {
        throw;
    } catch (const std::exception& error) {
        Report(error);
    } catch (...) {
        ReportUnknown(step);
    }
    co_return 0;
}

// An unread answer of one record (or none), read as a list of at most one.
template <class Kind>
struct OneRecord
{
    ApiClient::Unread<std::optional<Kind>> answer;

    std::optional<QList<Kind>> Read()
    {
        auto record = answer.Read();
        return record ? std::optional<QList<Kind>>(QList<Kind>{std::move(*record)}) : std::nullopt;
    }
};

template <class Kind>
auto ReplaceTable()
{
    return [](LocalDatabase& db, QList<Kind>& list) {
        using Row = decltype(std::declval<Kind>().ToLocalRow());
        db.ClearTable<Row>();
        db.SaveList(list);
    };
}

std::atomic<quint64> nextStaging{1};

// A list read and staged on the writer as its answer arrives; only the writer's jobs touch
// it, one at a time. After a failed piece it takes no more: the step has failed.
template <class Kind>
class StagedList
{
public:
    using Stage = std::function<void(LocalDatabase&, quint64 staging, QList<Kind>&)>;
    using Row = decltype(std::declval<Kind>().ToLocalRow());

    StagedList(const QString& list, Stage stage)
        : m_reader(list, [this](QList<Kind>& rows) { m_stage(*m_db, m_staging, rows); })
        , m_stage(std::move(stage))
    {
    }

    quint64 Staging() const { return m_staging; }

    void Feed(LocalDatabase& db, const QByteArray& piece)
    {
        if (m_failed)
            return;
        Guarded(db, [&] { m_reader.Feed(piece); });
    }

    // False when the answer was null.
    bool Finish(LocalDatabase& db)
    {
        bool present = false;
        Guarded(db, [&] { present = m_reader.Finish(); });
        return present;
    }

private:
    template <class Work>
    void Guarded(LocalDatabase& db, Work&& work)
    {
        if (m_failed)
            throw std::runtime_error("the list failed before");
        try {
            if (!m_begun)
                db.BeginStaging<Row>(m_staging);
            m_begun = true;
            m_db = &db;
            work();
        } catch (...) {
            m_failed = true;
            throw;
        }
    }

    const quint64 m_staging = nextStaging++;
    Json::ListReader<Kind> m_reader;
    Stage m_stage;
    LocalDatabase* m_db = nullptr;
    bool m_begun = false;
    bool m_failed = false;
};

// Hands each piece of an answer to the writer, which reads and stages it.
template <class Kind>
ApiClient::PieceSink Sink(const QString& path, std::shared_ptr<StagedList<Kind>> list)
{
    return [path, list](QByteArray piece) {
        return StoreWriter().Run<int>(path, [list, piece = std::move(piece)](LocalDatabase& db) {
            list->Feed(db, piece);
            return 0;
        });
    };
}

// Appends the records' numbers to the JSON list of numbers (its closing bracket comes last).
void AppendNumbers(QByteArray& json, const QList<Record>& records)
{
    QStringList numbers;
    numbers.reserve(records.size());
    for (const Record& record : records)
        numbers.append(record.Number);
    const QByteArray part = Json::WriteTexts(numbers);
    json.append(json.isEmpty() ? '[' : ',');
    json.append(part.constData() + 1, part.size() - 2);
}

// Reads an upload's answer on the writer and hands the record numbers it names to `apply`, in
// one transaction of the session; false for a `null` answer.
template <class Kind>
QCoro::Task<bool> ApplyUploadAnswer(ApiClient::Unread<std::optional<QList<Kind>>> answer, quint64 session, QString Kind::*number,
                                    std::function<void(LocalDatabase&, const QStringList&)> apply)
{
    QFuture<bool> applied = StoreWriter().Run<bool>(
        SyncService::Database().Path(), [answer = std::move(answer), session, number, apply](LocalDatabase& db) mutable {
            const std::optional<QList<Kind>> items = answer.Read(); // before the transaction: the lock covers only the writes
            if (!items)
                return false;
            QStringList numbers;
            numbers.reserve(items->size());
            for (const Kind& item : *items)
                numbers.append(item.*number);
            ReplaceInSession(db, session, [&] { apply(db, numbers); });
            return true;
        });
    co_return co_await applied;
}

#define FC_FETCH(Function, ...)                                                                    \
    [=](QString first, QString second) { return ApiClient::Function(std::move(first), std::move(second) __VA_OPT__(,) __VA_ARGS__); }

} // namespace

QString SyncService::FirstRequestText()
{
    return ApiContract::ApiVersion;
}

QString SyncService::SecondRequestText()
{
    return AppSettings::UserCode();
}

LocalDatabase& SyncService::Database()
{
    if (LocalDatabase* db = databaseOverride.load())
        return *db;
    return LocalDatabase::Instance();
}

void SyncService::UseDatabase(LocalDatabase* database)
{
    databaseOverride.store(database);
    StoreReader().Close(); // both open the new file with their next step
    StoreWriter().Close();
}

QCoro::Task<> SyncService::ClearUserData()
{
    QFuture<int> cleared = StoreWriter().Run<int>(Database().Path(), [](LocalDatabase& db) {
        db.ClearAll();
        return 0;
    });
    co_await cleared;
}

void SyncService::CloseStore()
{
    StoreReader().Close();
    StoreWriter().Close();
    LocalDatabase::CloseInstance();
}

QCoro::Task<SyncService::RecordsAnswer> SyncService::UploadRecords(QByteArray body)
{
    return ApiClient::PostRecords(FirstRequestText(), SecondRequestText(), std::move(body));
}

QCoro::Task<SyncService::EntriesAnswer> SyncService::UploadRecordEntries(QByteArray body)
{
    return ApiClient::PostEntries(FirstRequestText(), SecondRequestText(), std::move(body));
}

QCoro::Task<bool> SyncService::MarkUploaded(RecordsAnswer answer, quint64 session, QDateTime uploadedAt)
{
    return ApplyUploadAnswer<Record>(std::move(answer), session, &Record::Number,
                                     [uploadedAt](LocalDatabase& db, const QStringList& numbers) { db.MarkRecordsUploaded(numbers, uploadedAt); });
}

QCoro::Task<bool> SyncService::MarkSent(EntriesAnswer answer, quint64 session)
{
    return ApplyUploadAnswer<RecordEntry>(std::move(answer), session, &RecordEntry::RecordNumber,
                                          [](LocalDatabase& db, const QStringList& numbers) { db.MarkEntriesSent(numbers); });
}

QCoro::Task<int> SyncService::RequestReservedNumbers(qint32 count)
{
    return RunDownload("RequestReservedNumbers", FC_FETCH(PostCount, count),
                       [](LocalDatabase& db, QStringList& numbers) { db.SaveTexts(numbers); });
}

QCoro::Task<int> SyncService::DownloadRecordsAndDetails()
{
    const quint64 session = SessionGeneration::Current();
    QString path;
    int done = 0;
    std::shared_ptr<StagedList<RecordEntry>> entries;
    std::shared_ptr<StagedList<Record>> records;
    try {
        path = Database().Path(); // opens the store: a store that cannot be opened fails the step
        // The records arrive into the writer's staging; the swap replaces the uploaded ones and
        // hands back the downloaded numbers, in order, as the JSON the entries request sends
        // (none when the session has ended, empty when there are no records).
        auto numbers = std::make_shared<QByteArray>();
        records = std::make_shared<StagedList<Record>>(ApiClient::RecordsList, [numbers](LocalDatabase& db, quint64 staging, QList<Record>& rows) {
            db.StageRecords(staging, rows);
            AppendNumbers(*numbers, rows);
        });
        QCoro::Task<> download = ApiClient::DownloadRecords(FirstRequestText(), SecondRequestText(), Sink(path, records));
        co_await std::move(download);
        QFuture<std::optional<QByteArray>> saved = StoreWriter().Run<std::optional<QByteArray>>(
            path, [records, numbers, session](LocalDatabase& db) {
                if (!records->Finish(db))
                    throw Json::JsonError(ApiClient::RecordsList, QString(), QStringLiteral("no record list (null)"));
                if (!ReplaceInSession(db, session, [&] { db.ReplaceUploadedRecordsWithStaged(records->Staging()); }))
                    return std::optional<QByteArray>();
                if (!numbers->isEmpty())
                    numbers->append(']');
                return std::optional<QByteArray>(std::exchange(*numbers, {}));
            });
        const std::optional<QByteArray> numbersJson = co_await saved;
        if (numbersJson && numbersJson->isEmpty())
            done = 1;
        if (numbersJson && !numbersJson->isEmpty()) {
            entries = std::make_shared<StagedList<RecordEntry>>(
                ApiClient::EntriesList, [](LocalDatabase& db, quint64 staging, QList<RecordEntry>& rows) { db.StageEntries(staging, rows); });
            QCoro::Task<> post = ApiClient::PostIds(FirstRequestText(), SecondRequestText(), *numbersJson, Sink(path, entries));
            co_await std::move(post);
            QFuture<int> written = StoreWriter().Run<int>(path, [entries, session](LocalDatabase& db) {
                if (!entries->Finish(db))
                    return 1;
                return ReplaceInSession(db, session, [&] { db.ReplaceUploadedEntriesWithStaged(entries->Staging()); });
            });
            done = co_await written;
        }
    } catch (const std::exception& error) {
        Report(error);
    } catch (...) {
        ReportUnknown("DownloadRecordsAndDetails");
    }
    // Whatever happened, the staged rows go; a failure left the tables as they were. Without
    // records nothing was staged (the store may not even open).
    if (records) {
        StoreWriter().Run<int>(path, [records, entries](LocalDatabase& db) {
            db.DropStaging<RecordRow>(records->Staging());
            if (entries)
                db.DropStaging<RecordEntryRow>(entries->Staging());
            return 0;
        });
    }
    co_return done;
}

namespace {

// The current month's totals; `reset` rebuilds the table in place of clearing it.
QCoro::Task<int> DownloadMonthTotals(bool reset)
{
    const QDate today = Clock::Now().date();
    const qint32 year = today.year();
    const qint32 month = today.month();
    // One record, not a list: the common step sees it as an answer of at most one row.
    auto fetch = [=](QString first, QString second) -> QCoro::Task<OneRecord<MonthTotals>> {
        auto totals = co_await ApiClient::DownloadMonthTotals(std::move(first), std::move(second), year, month);
        co_return OneRecord<MonthTotals>{std::move(totals)}; // GCC 12 mishandles co_await inside braces
    };
    auto replace = [reset](LocalDatabase& db, QList<MonthTotals>& list) {
        if (reset)
            ResetForRefill<MonthTotalsRow>(db);
        else
            db.ClearTable<MonthTotalsRow>();
        db.SaveMonthTotals(list.first());
    };
    // GCC 12 mishandles a lambda temporary inside a co_await expression: start the step first.
    QCoro::Task<int> step = RunDownload("DownloadMonth", fetch, replace);
    const int done = co_await std::move(step);
    if (done == 1)
        emit SyncEvents::Instance().MonthStored();
    co_return done;
}

// A plain step whose table is rebuilt, not cleared, before the new list is saved.
template <class Kind>
auto ResetAndReplaceTable()
{
    return [](LocalDatabase& db, QList<Kind>& list) {
        using Row = decltype(std::declval<Kind>().ToLocalRow());
        ResetForRefill<Row>(db);
        db.SaveList(list);
    };
}

QCoro::Task<int> RedownloadMonth()
{
    return DownloadMonthTotals(true);
}

QCoro::Task<int> RedownloadInfoRecords()
{
    return RunDownload("DownloadInfoRecords", FC_FETCH(DownloadInfoRecords), ResetAndReplaceTable<InfoRecord>());
}

QCoro::Task<int> RedownloadLookupG()
{
    return RunDownload("DownloadLookupG", FC_FETCH(DownloadLookupG), ResetAndReplaceTable<LookupG>());
}

QCoro::Task<int> RedownloadLevel2Units()
{
    return RunDownload("DownloadLevel2Units", FC_FETCH(DownloadLevel2Units), ResetAndReplaceTable<LinkedItem>());
}

} // namespace

QCoro::Task<int> SyncService::DownloadMonth()
{
    return DownloadMonthTotals(false);
}

QCoro::Task<int> SyncService::DownloadLevel1Amounts(qint32 year, qint32 month)
{
    return RunDownload("DownloadLevel1Amounts", FC_FETCH(DownloadLevel1Amounts, year, month),
                       [=](LocalDatabase& db, QList<AmountTripleA>& list) {
                           db.ClearLevel1Amounts(year, month);
                           db.SaveList(list);
                       });
}

QCoro::Task<int> SyncService::DownloadLevel1Counts(qint32 year, qint32 month)
{
    return RunDownload("DownloadLevel1Counts", FC_FETCH(DownloadCountSummaries, year, month),
                       [=](LocalDatabase& db, QList<CountSummary>& list) {
                           db.ClearCountSummaries(year, month);
                           db.SaveList(list);
                       });
}

#define FC_CODE_STEP(Step, Fetch, Kind, Clear)                                                     \
    QCoro::Task<int> SyncService::Step(qint32 year, qint32 month, QString code)                    \
    {                                                                                              \
        return RunDownload(#Step, FC_FETCH(Fetch, year, month, code), [=](LocalDatabase& db, QList<Kind>& list) { \
            db.Clear(year, month, code);                                                           \
            db.SaveList(list);                                                                     \
        });                                                                                        \
    }
FC_CODE_STEP(DownloadLevel2Counts, DownloadCountSummariesByLevel1, CountSummary, ClearCountSummariesByLevel1)
FC_CODE_STEP(DownloadLevel3Counts, DownloadCountSummariesByLevel2, CountSummary, ClearCountSummariesByLevel2)
FC_CODE_STEP(DownloadLevel2Amounts, DownloadLevel2Amounts, AmountTripleB, ClearLevel2Amounts)
FC_CODE_STEP(DownloadLevel3Amounts, DownloadLevel3Amounts, AmountTripleC, ClearLevel3Amounts)
FC_CODE_STEP(DownloadLevel4Amounts, DownloadLevel4Amounts, AmountPair, ClearLevel4Amounts)
#undef FC_CODE_STEP

#define FC_PLAIN_STEP(Step, Fetch, Kind)                                                           \
    QCoro::Task<int> SyncService::Step()                                                           \
    {                                                                                              \
        return RunDownload(#Step, FC_FETCH(Fetch), ReplaceTable<Kind>());                          \
    }
FC_PLAIN_STEP(DownloadUserAccounts, DownloadUserAccounts, UserAccount)
FC_PLAIN_STEP(DownloadInfoRecords, DownloadInfoRecords, InfoRecord)
FC_PLAIN_STEP(DownloadLookup0Items, DownloadLookupA, LookupA)
FC_PLAIN_STEP(DownloadLookupB, DownloadLookupB, LookupB)
FC_PLAIN_STEP(DownloadLookupC, DownloadLookupC, LookupC)
FC_PLAIN_STEP(DownloadLookupD, DownloadLookupD, LookupD)
FC_PLAIN_STEP(DownloadLookupE, DownloadLookupE, LookupE)
FC_PLAIN_STEP(DownloadLookupF, DownloadLookupF, LookupF)
FC_PLAIN_STEP(DownloadLookupG, DownloadLookupG, LookupG)
FC_PLAIN_STEP(DownloadLinkTriples, DownloadLinkTriples, LinkTriple)
FC_PLAIN_STEP(DownloadLevel1Units, DownloadLevel1Units, DualTextItem)
FC_PLAIN_STEP(DownloadLevel2Units, DownloadLevel2Units, LinkedItem)
FC_PLAIN_STEP(DownloadPeriodRecords, DownloadPeriodRecords, PeriodRecord)
FC_PLAIN_STEP(DownloadBreakdownRows, DownloadBreakdowns, AmountBreakdown)
#undef FC_PLAIN_STEP

QList<SyncService::Step> SyncService::FullSynchronisationSteps()
{
    // Positions 9 and 10 are fixed by the pick lists that refresh through them; the
    // thirteenth is the one the re-download leaves out.
    return {&DownloadMonth,        &DownloadRecordsAndDetails, &DownloadUserAccounts, &DownloadLookupB,
            &DownloadLookupC,      &DownloadLookupD,           &DownloadLookupE,      &DownloadLookupF,
            &DownloadLookup0Items, &DownloadInfoRecords,       &DownloadLookupG,      &DownloadLinkTriples,
            &DownloadLevel1Units,  &DownloadLevel2Units};
}

QList<SyncService::Step> SyncService::RedownloadSteps()
{
    // Steps 1, 10, 11 and 14 rebuild their tables with the current columns, inside the
    // transaction that refills them, and only when a list arrived: offline nothing is lost.
    QList<Step> steps = FullSynchronisationSteps();
    steps[0] = &RedownloadMonth;
    steps[9] = &RedownloadInfoRecords;
    steps[10] = &RedownloadLookupG;
    steps[13] = &RedownloadLevel2Units;
    steps.removeAt(12);
    return steps;
}

QCoro::Task<int> SyncService::RunSteps(QList<Step> steps)
{
    // A sign-out ends the run: a step started afterwards would fill the store for nobody.
    const quint64 session = SessionGeneration::Current();
    int succeeded = 0;
    for (const Step step : steps) {
        if (!SessionGeneration::IsCurrent(session))
            break;
        succeeded += co_await step();
    }
    co_return succeeded;
}

QCoro::Task<int> SyncService::FullSynchronisation()
{
    return RunSteps(FullSynchronisationSteps());
}

QCoro::Task<int> SyncService::FullRedownload()
{
    return RunSteps(RedownloadSteps());
}
