#include "SyncService.h"

#include "ApiClient.h"
#include "ApiContract.h"
#include "Json.h"
#include "SessionGeneration.h"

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

void ReportUnknown(const char* step)
{
    CrashReporter::Instance().RecordException(QStringLiteral("%1: unknown error").arg(QLatin1String(step)));
}

// One download step: fetch, then (when the list holds rows and the session is still the one
// that started the step) run `replace` inside one transaction. Fetch and replace are held by
// value: the step outlives its caller's stack frame.
template <class Fetch, class Replace>
QCoro::Task<int> RunDownload(const char* step, Fetch fetch, Replace replace)
{
    const quint64 session = SessionGeneration::Current();
    try {
        auto list = co_await fetch(SyncService::FirstRequestText(), SyncService::SecondRequestText());
        if (list && !list->isEmpty()) {
            if (!SessionGeneration::IsCurrent(session))
                co_return 0;
            LocalDatabase& db = SyncService::Database();
            db.InTransaction([&] { replace(db, *list); });
        }
        co_return 1;
    } catch (const std::exception& error) {
        Report(error);
    } catch (...) {
        ReportUnknown(step);
    }
    co_return 0;
}

template <class Kind>
auto ReplaceTable()
{
    return [](LocalDatabase& db, QList<Kind>& list) {
        using Row = decltype(std::declval<Kind>().ToLocalRow());
        db.ClearTable<Row>();
        db.SaveList(list);
    };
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
}

QCoro::Task<std::optional<QList<Record>>> SyncService::UploadRecords(QList<Record> records)
{
    co_return co_await ApiClient::PostList(FirstRequestText(), SecondRequestText(), std::move(records));
}

QCoro::Task<std::optional<QList<RecordEntry>>> SyncService::UploadRecordEntries(QList<RecordEntry> entries)
{
    co_return co_await ApiClient::PostList(FirstRequestText(), SecondRequestText(), std::move(entries));
}

QCoro::Task<int> SyncService::RequestReservedNumbers(qint32 count)
{
    return RunDownload("RequestReservedNumbers", FC_FETCH(PostCount, count),
                       [](LocalDatabase& db, QStringList& numbers) { db.SaveTexts(numbers); });
}

QCoro::Task<int> SyncService::DownloadRecordsAndDetails()
{
    const quint64 session = SessionGeneration::Current();
    try {
        const auto records = co_await ApiClient::DownloadRecords(FirstRequestText(), SecondRequestText());
        if (!records)
            throw Json::JsonError(QStringLiteral("Records"), QString(), QStringLiteral("no record list (null)"));
        if (!SessionGeneration::IsCurrent(session))
            co_return 0;
        LocalDatabase& db = Database();
        db.InTransaction([&] {
            db.ClearUploadedRecords();
            db.SaveRecords(*records);
        });

        QStringList numbers;
        numbers.reserve(records->size());
        for (const Record& record : *records)
            numbers.append(record.Number);
        if (!numbers.isEmpty()) {
            const auto entries = co_await ApiClient::PostIds(FirstRequestText(), SecondRequestText(), numbers);
            if (entries) {
                if (!SessionGeneration::IsCurrent(session))
                    co_return 0;
                LocalDatabase& again = Database();
                again.InTransaction([&] {
                    again.ClearUploadedEntries();
                    again.SaveEntries(*entries);
                });
            }
        }
        co_return 1;
    } catch (const std::exception& error) {
        Report(error);
    } catch (...) {
        ReportUnknown("DownloadRecordsAndDetails");
    }
    co_return 0;
}

QCoro::Task<int> SyncService::DownloadMonth()
{
    const QDate today = Clock::Now().date();
    const qint32 year = today.year();
    const qint32 month = today.month();
    // One record, not a list: wrap it so the common step applies.
    auto fetch = [=](QString first, QString second) -> QCoro::Task<std::optional<QList<MonthTotals>>> {
        const auto totals = co_await ApiClient::DownloadMonthTotals(std::move(first), std::move(second), year, month);
        if (!totals)
            co_return std::nullopt;
        co_return QList<MonthTotals>{*totals};
    };
    return RunDownload("DownloadMonth", fetch, [](LocalDatabase& db, QList<MonthTotals>& list) {
        db.ClearTable<MonthTotalsRow>();
        db.SaveMonthTotals(list.first());
    });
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
    QList<Step> steps = FullSynchronisationSteps();
    steps.removeAt(12);
    return steps;
}

QCoro::Task<int> SyncService::RunSteps(QList<Step> steps)
{
    int succeeded = 0;
    for (const Step step : steps)
        succeeded += co_await step();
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
