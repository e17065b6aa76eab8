/*
 * Owns the app's single SQLite store: a lazily opened shared instance, table creation on every
 * open, and the bulk clears and saves that downloads and sign-out use. Downloaded rows pass
 * through DownloadedRow, which marks them uploaded, before a save or staging writes them. A
 * Replace call then swaps the uploaded rows for the staged ones in one transaction, and for
 * records the pending device rows win. Report tables are cleared by period through ClearPeriod,
 * which builds its WHERE clause from the year, month and code.
 */
#include "LocalDatabase.h"

#include "AppSettings.h"
#include "Formats.h"

#include <QDir>
#include <QStandardPaths>

#include <mutex>
#include <utility>

using orm::SqlValue;
using orm::Where;

namespace {

const char* const kFileName = "fieldclient.db3";

// Shared-instance state: the mutex guards creation and closing, the unique_ptr owns the store, and
// the atomic copy of its address lets Instance skip the lock once it exists.
std::mutex instanceMutex;
std::unique_ptr<LocalDatabase> instance;
std::atomic<LocalDatabase*> instancePointer{nullptr};

} // namespace

LocalDatabase& LocalDatabase::Instance()
{
    // Fast path with no lock; the acquire load pairs with the release store below, so a non-null
    // pointer is seen only with a fully built store.
    if (LocalDatabase* db = instancePointer.load(std::memory_order_acquire))
        return *db;
    std::lock_guard lock(instanceMutex);
    if (!instance) {
        // Built into a local first: when the constructor throws, instance stays empty and the next
        // call tries again.
        auto created = std::make_unique<LocalDatabase>(DefaultPath()); // a failure stores nothing
        instance = std::move(created);
        instancePointer.store(instance.get(), std::memory_order_release);
    }
    return *instance;
}

void LocalDatabase::CloseInstance()
{
    std::lock_guard lock(instanceMutex);
    // Cleared before the reset so later Instance calls miss the fast path and take the lock, which
    // reopens the file.
    instancePointer.store(nullptr, std::memory_order_release);
    instance.reset();
}

QString LocalDatabase::DefaultPath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

LocalDatabase::LocalDatabase(const QString& path)
    : m_connection(std::make_unique<orm::Connection>(path))
{
    CreateTables();
}

LocalDatabase::~LocalDatabase() = default;

void LocalDatabase::CreateTables()
{
    auto& db = *m_connection;
    orm::CreateTable<RecordRow>(db);
    orm::CreateTable<RecordEntryRow>(db);
    orm::CreateTable<UserAccountRow>(db);
    orm::CreateTable<InfoRecordRow>(db);
    orm::CreateTable<LookupARow>(db);
    orm::CreateTable<LookupBRow>(db);
    orm::CreateTable<LookupCRow>(db);
    orm::CreateTable<LookupDRow>(db);
    orm::CreateTable<LookupERow>(db);
    orm::CreateTable<LookupFRow>(db);
    orm::CreateTable<LookupGRow>(db);
    orm::CreateTable<LinkTripleRow>(db);
    orm::CreateTable<DualTextItemRow>(db);
    orm::CreateTable<LinkedItemRow>(db);
    orm::CreateTable<PeriodRecordRow>(db);
    orm::CreateTable<TextItemRow>(db);
    orm::CreateTable<MonthTotalsRow>(db);
    orm::CreateTable<CountSummaryRow>(db);
    orm::CreateTable<AmountPairRow>(db);
    orm::CreateTable<AmountTripleARow>(db);
    orm::CreateTable<AmountTripleBRow>(db);
    orm::CreateTable<AmountTripleCRow>(db);
    orm::CreateTable<AmountBreakdownRow>(db);
    orm::CreateTable<LocalNumberMarkRow>(db);
}

void LocalDatabase::ClearAll()
{
    // The two user-scoped downloads first, then what the download steps clear, then the reports.
    // The local-number mark stays: a number handed out before stays handed out.
    InTransaction([this] {
        ClearTable<AmountBreakdownRow>();
        ClearTable<PeriodRecordRow>();
        ClearTable<MonthTotalsRow>();
        ClearTable<RecordRow>();
        ClearTable<RecordEntryRow>();
        ClearTable<CountSummaryRow>();
        ClearTable<AmountPairRow>();
        ClearTable<AmountTripleARow>();
        ClearTable<AmountTripleBRow>();
        ClearTable<AmountTripleCRow>();
    });
    // Runs only after the transaction commits; a clear that throws leaves the stored account id as
    // it was.
    AppSettings::SetStoreAccountId(std::nullopt); // the store holds nobody's data now
}

void LocalDatabase::Optimize()
{
    // No VACUUM: it rewrites the whole file and would hold the UI thread at a large store.
    m_connection->Exec("PRAGMA optimize");
    // A passive checkpoint copies what it can without waiting for other readers or writers.
    m_connection->Exec("PRAGMA wal_checkpoint(PASSIVE)");
}

void LocalDatabase::SetErrorHook(std::function<void(const DatabaseError&)> hook)
{
    orm::SetErrorHook(std::move(hook));
}

void LocalDatabase::ClearUploadedRecords()
{
    orm::Execute<RecordRow>(*m_connection, "DELETE FROM " + orm::QuotedName<RecordRow>() + " WHERE \"IsUploaded\" = 1");
}

void LocalDatabase::ClearUploadedEntries()
{
    orm::Execute<RecordEntryRow>(*m_connection, "DELETE FROM " + orm::QuotedName<RecordEntryRow>() + " WHERE \"IsUploaded\" = 1");
}

namespace {

// A downloaded row as the store keeps it: uploaded, as of now.
RecordRow DownloadedRow(const Record& record)
{
    RecordRow row = record.ToLocalRow();
    row.IsUploaded = true;
    // Records get their upload time here; entries, in the overload below, get only the flag.
    row.UploadedAt = Clock::Now();
    return row;
}

RecordEntryRow DownloadedRow(const RecordEntry& entry)
{
    RecordEntryRow row = entry.ToLocalRow();
    row.IsUploaded = true;
    return row;
}

} // namespace

void LocalDatabase::SaveRecords(const QList<Record>& records)
{
    InTransaction([&] {
        // A record changed or made on the device stands until it is uploaded: a downloaded
        // copy with the same number neither replaces nor duplicates it.
        QSet<QString> pending;
        // Only server-numbered pending rows can collide with a download, so rows waiting for a
        // number are left out of the set.
        for (const RecordRow& row : GetPendingRecords()) {
            if (row.HasServerNumber())
                pending.insert(row.Number);
        }
        // One statement is prepared for the whole batch and reused for each row inside the
        // transaction.
        auto stmt = m_connection->Prepare(orm::Info<RecordRow>().insertSql, orm::Info<RecordRow>().name);
        for (const Record& record : records) {
            // Example: a pending row numbered X puts X in the set, so a downloaded record numbered
            // X is skipped; a download with an empty number is never skipped.
            if (!pending.isEmpty() && !record.Number.isEmpty() && pending.contains(record.Number))
                continue;
            RecordRow row = DownloadedRow(record);
            orm::InsertWith(stmt, *m_connection, row);
        }
    }, orm::Info<RecordRow>().name);
}

void LocalDatabase::SaveEntries(const QList<RecordEntry>& entries)
{
    InTransaction([&] {
        auto stmt = m_connection->Prepare(orm::Info<RecordEntryRow>().insertSql, orm::Info<RecordEntryRow>().name);
        for (const RecordEntry& entry : entries) {
            RecordEntryRow row = DownloadedRow(entry);
            orm::InsertWith(stmt, *m_connection, row);
        }
    }, orm::Info<RecordEntryRow>().name);
}

namespace {

template <class Item>
auto DownloadedRows(const QList<Item>& items)
{
    // The element type is whatever DownloadedRow gives for Item: RecordRow for a Record,
    // RecordEntryRow for a RecordEntry.
    QList<decltype(DownloadedRow(std::declval<const Item&>()))> rows;
    rows.reserve(items.size());
    for (const Item& item : items)
        rows.append(DownloadedRow(item));
    return rows;
}

} // namespace

void LocalDatabase::StageRecords(quint64 staging, const QList<Record>& records)
{
    Stage(staging, DownloadedRows(records));
}

void LocalDatabase::StageEntries(quint64 staging, const QList<RecordEntry>& entries)
{
    Stage(staging, DownloadedRows(entries));
}

namespace {

// Moves the staged rows into the table behind the rows it keeps, in the order they were staged.
template <class Row>
void InsertStaged(orm::Connection& db, const std::string& staged)
{
    // The same column list names both sides, so values land in matching columns; the main. prefix
    // targets the store's table rather than the temporary one, and rowid order keeps the staging
    // order.
    const std::string& columns = orm::Info<Row>().insertColumns;
    orm::Execute<Row>(db, "INSERT INTO main." + orm::QuotedName<Row>() + " (" + columns + ") SELECT " + columns + " FROM "
                              + staged + " ORDER BY rowid");
}

} // namespace

void LocalDatabase::ReplaceUploadedRecordsWithStaged(quint64 staging)
{
    InTransaction([&] {
        // Inside one transaction, so other connections see either the old uploaded rows or the new
        // ones, never an empty table.
        ClearUploadedRecords();
        InsertStaged<RecordRow>(*m_connection, StagedName<RecordRow>(staging));
        // Only pending rows were left before the insert: a downloaded copy of one of them
        // (same server number) goes again, so the row changed on the device stands.
        const std::string table = orm::QuotedName<RecordRow>();
        // Example: after the insert, a pending row numbered X and a staged copy numbered X both
        // exist, and the copy is deleted; pending rows numbered empty or with the marker bound to
        // ?1 match nothing.
        orm::Execute<RecordRow>(*m_connection,
                                "DELETE FROM " + table + " WHERE \"IsUploaded\" = 1 AND \"Number\" IN (SELECT \"Number\" FROM "
                                    + table + " WHERE \"IsUploaded\" = 0 AND \"Number\" <> '' AND \"Number\" <> ?1)",
                                {Formats::NoNumberMarker});
    }, orm::Info<RecordRow>().name);
}

void LocalDatabase::ReplaceUploadedEntriesWithStaged(quint64 staging)
{
    InTransaction([&] {
        ClearUploadedEntries();
        InsertStaged<RecordEntryRow>(*m_connection, StagedName<RecordEntryRow>(staging));
    }, orm::Info<RecordEntryRow>().name);
}

void LocalDatabase::SaveTexts(const QStringList& numbers)
{
    QList<TextItem> items;
    items.reserve(numbers.size());
    for (const QString& number : numbers)
        items.append(TextItem{number});
    SaveList(items);
}

int LocalDatabase::SaveMonthTotals(const MonthTotals& totals)
{
    MonthTotalsRow row = totals.ToLocalRow();
    return orm::Insert(*m_connection, row);
}

namespace {

// The four cases of a period clear: with or without a month, with or without a code.
template <class Row>
void ClearPeriod(orm::Connection& db, const char* codeColumn, qint32 year, qint32 month, const QString& code)
{
    // Placeholders and params grow together, so their order matches. Example: month 3 with code C
    // gives three tests and three values; month 0 with the all-codes text gives only the year
    // test.
    std::string sql = "DELETE FROM " + orm::QuotedName<Row>() + " WHERE \"Year\" = ?";
    std::vector<SqlValue> params{qint64(year)};
    if (month != 0) {
        sql += " AND \"Month\" = ?";
        params.emplace_back(qint64(month));
    }
    if (codeColumn && code != Formats::AllCodesText) {
        // IS compares like = but also holds when both sides are NULL.
        sql += std::string(" AND \"") + codeColumn + "\" IS ?";
        params.push_back(orm::Value<QString>::ToSql(code));
    }
    orm::Execute<Row>(db, sql, params);
}

} // namespace

void LocalDatabase::ClearCountSummariesByLevel1(qint32 year, qint32 month, const QString& level1Code)
{
    ClearPeriod<CountSummaryRow>(*m_connection, "Level1Code", year, month, level1Code);
}

void LocalDatabase::ClearCountSummariesByLevel2(qint32 year, qint32 month, const QString& level2Code)
{
    ClearPeriod<CountSummaryRow>(*m_connection, "Level2Code", year, month, level2Code);
}

void LocalDatabase::ClearCountSummaries(qint32 year, qint32 month)
{
    // Only year below 1 together with month 0 empties the table; a year below 1 with a month still
    // goes through ClearPeriod and matches that year value exactly.
    if (month == 0 && year < 1) {
        ClearTable<CountSummaryRow>();
        return;
    }
    ClearPeriod<CountSummaryRow>(*m_connection, nullptr, year, month, {});
}

void LocalDatabase::ClearLevel1Amounts(qint32 year, qint32 month)
{
    ClearPeriod<AmountTripleARow>(*m_connection, nullptr, year, month, {});
}

void LocalDatabase::ClearLevel2Amounts(qint32 year, qint32 month, const QString& level1Code)
{
    // For the level 2 to 4 amount tables the parent unit's code is matched in the Text1 column.
    ClearPeriod<AmountTripleBRow>(*m_connection, "Text1", year, month, level1Code);
}

void LocalDatabase::ClearLevel3Amounts(qint32 year, qint32 month, const QString& level2Code)
{
    ClearPeriod<AmountTripleCRow>(*m_connection, "Text1", year, month, level2Code);
}

void LocalDatabase::ClearLevel4Amounts(qint32 year, qint32 month, const QString& level3Code)
{
    ClearPeriod<AmountPairRow>(*m_connection, "Text1", year, month, level3Code);
}
