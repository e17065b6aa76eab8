#pragma once

#include "orm/Where.h"
#include "records/AmountBreakdown.h"
#include "records/Record.h"
#include "records/Reference.h"
#include "records/Reports.h"
#include "records/UserAccount.h"

#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>

// The one local copy of the organisation's data: one SQLite file in the app's data folder,
// one table per local row kind. Operations are synchronous and let every error through as a
// DatabaseError naming the file and the table.
class LocalDatabase
{
public:
    // The shared instance, opened on first use; a failed open is retried on the next call.
    static LocalDatabase& Instance();
    static QString DefaultPath();
    // Closes the shared instance once nothing uses it any more (the app's stop); the next
    // Instance() opens it again.
    static void CloseInstance();
    // Opens (or creates) the file and its tables; tests and tools use their own files.
    explicit LocalDatabase(const QString& path);
    ~LocalDatabase();

    orm::Connection& Connection() { return *m_connection; }
    const QString& Path() const { return m_connection->Path(); }

    // The one listener the app sets for every failure of any store connection (the sync
    // writer's too); it runs on the failing thread before the error is thrown.
    static void SetErrorHook(std::function<void(const DatabaseError&)> hook);

    // Runs work as one transaction: all of it lands, or none (nests).
    template <class F>
    void InTransaction(F&& work, const QString& label = {});

    // Lifecycle
    void ClearAll(); // sign-out, in one transaction: the user's data goes; reference lists and the number pool stay
    template <class Row>
    void ResetTable(); // drop and re-create with the current columns
    // Lets SQLite refresh its query statistics and folds the write-ahead log into the file;
    // removes no row and rebuilds nothing, so it stays quick at any size.
    void Optimize();

    // Whole-table clears and saves of downloaded lists
    template <class Row>
    void ClearTable();
    void ClearUploadedRecords(); // leaves rows made or changed on the device until they are sent
    void ClearUploadedEntries();
    template <class Kind>
    void SaveList(QList<Kind>& list); // converts each with ToLocalRow; trims where the kind asks
    void SaveRecords(const QList<Record>& records); // marks them uploaded; pending local rows win
    void SaveEntries(const QList<RecordEntry>& entries);
    void SaveTexts(const QStringList& numbers);
    // Downloads staged before they replace the uploaded rows, a part at a time as they arrive:
    // the parts wait in a temporary table of this connection, which no other connection sees
    // and whose filling makes no one wait. Each download has a staging of its own, by number
    // (two syncs may overlap). Begin creates it empty; Drop frees it.
    template <class Row>
    void BeginStaging(quint64 staging);
    template <class Row>
    void DropStaging(quint64 staging);
    void StageRecords(quint64 staging, const QList<Record>& records); // marked as SaveRecords marks them
    void StageEntries(quint64 staging, const QList<RecordEntry>& entries);
    // One transaction each: the uploaded rows go and the staged rows take their place, in the
    // order they were staged; for records, pending local rows win as in SaveRecords.
    void ReplaceUploadedRecordsWithStaged(quint64 staging);
    void ReplaceUploadedEntriesWithStaged(quint64 staging);
    int SaveMonthTotals(const MonthTotals& totals);

    // Period clears of the report tables. A month of 0 means the whole year; the all-codes
    // text drops the code test.
    void ClearCountSummariesByLevel1(qint32 year, qint32 month, const QString& level1Code);
    void ClearCountSummariesByLevel2(qint32 year, qint32 month, const QString& level2Code);
    void ClearCountSummaries(qint32 year, qint32 month); // year < 1 with month 0: everything
    void ClearLevel1Amounts(qint32 year, qint32 month);
    void ClearLevel2Amounts(qint32 year, qint32 month, const QString& level1Code);
    void ClearLevel3Amounts(qint32 year, qint32 month, const QString& level2Code);
    void ClearLevel4Amounts(qint32 year, qint32 month, const QString& level3Code);

    // Main records
    int InsertRecord(RecordRow& row); // assigns the row's key
    int UpdateRecord(const RecordRow& row); // by the row's key
    void UpdateRecords(const QList<RecordRow>& rows);
    int DeleteRecord(const RecordRow& row); // by the row's key
    // Deletes the row with that key only while the store holds it as uploaded: a list's copy
    // may be older than a save that made it pending. Answers the rows deleted (0 or 1).
    int DeleteUploadedRecord(qint32 rowId);
    int DeleteRecordByNumber(const QString& number); // a server number only; never an empty one or the marker
    void DeleteEachByKey(const QList<Record>& records);
    // An upload's answer, in one transaction: the first row (in store order) of each server
    // number is marked uploaded at `at`, its other fields as they are; other numbers are
    // passed over.
    void MarkRecordsUploaded(const QStringList& numbers, const QDateTime& at);
    // The user's records in one read, in store order: those with a lookup-5 date of kind one
    // and of kind two, and those without one (a dated row of another kind is in none).
    // `expected` (the three sizes an earlier read found) gives each list its room up front: a
    // list of many rows that grows row by row copies itself over and over.
    struct UserRecordLists
    {
        QList<RecordRow> kindOne, kindTwo, other;
    };
    UserRecordLists GetUserRecordLists(const std::array<qsizetype, 3>& expected = {});
    std::optional<RecordRow> GetRecordByNumberText(const QString& number);
    std::optional<RecordRow> GetRecordByLocalNumber(qint32 localNumber);
    std::optional<RecordRow> GetRecordByRowId(qint32 rowId);
    QList<RecordRow> GetAllRecords();
    QList<RecordRow> GetPendingRecords();
    qint64 CountPendingRecords(); // rows not yet uploaded, counted by an index
    std::optional<RecordRow> GetEarliestUploadedRecord();
    std::optional<RecordRow> GetLatestUploadedRecord();
    // The larger of the largest stored local number and the mark ApplyLocalNumber keeps; 0 when
    // neither exists. A new record takes this + 1, so no local number is handed out twice.
    qint32 GetMaxLocalNumber();
    // Marks the records that have entries, in one statement: the first row (in store order) of
    // each number that an entry names, when it has no second date, gets that date (`now`), the
    // lookup-5 item whose text is `itemName`, and becomes pending. Nothing without that item;
    // entries with an absent, empty or no-number parent are ignored. Answers the rows changed.
    int MarkRecordsWithEntries(const QString& itemName, const QDateTime& now);
    // Raises the mark to localNumber once a form has taken it (never lowers it); kept in the
    // store, so restarts, downloads and sign-outs keep it. Answers the rows written.
    int ApplyLocalNumber(qint32 localNumber);
    // Gives a pool number to a record that has none, in one transaction: the record, the
    // entries made on the device under its local number that wait for a number, and the pool.
    void NumberRecord(const RecordRow& row, const QString& number);
    // Stores a new record in one transaction, all or nothing. With a pool number (a server
    // number), the row takes it, the number leaves the pool and the entries that wait under the
    // row's local number get it; when another record took that number meanwhile, the row takes
    // the pool's next one, or stays unnumbered for the upload to number. On success the row
    // holds its key and its number.
    void SaveNewRecord(RecordRow& row, const QString& poolNumber);
    // A form's edit of a stored record, by the row's key, in one statement: what the record
    // says, its saved time and its pending state are written; its number, user, local number,
    // upload time and flag stay as the store holds them, whatever the form read (an upload may
    // have numbered the row since). Answers the rows written: 0 when the row is gone.
    int UpdateEditedRecord(const RecordRow& row);

    // Entries
    int InsertEntry(RecordEntryRow& row); // assigns LocalId
    int UpdateEntry(const RecordEntryRow& row);
    int DeleteEntriesOfRecord(const QString& number);
    // The entries made under a local number that wait for a number (none, empty or the marker)
    // and are not uploaded: deleted, or given the number. Local number 0 (every downloaded
    // entry) and a number that is no server number touch nothing. Answer the rows changed.
    int DeletePendingEntriesOfLocalNumber(qint32 localNumber);
    // At start: the entries typed for a new record whose form never saved it (the app ended
    // meanwhile) wait without a number under a local number that names no stored record, so
    // nothing would ever send them. Answers the rows deleted.
    int DeleteOrphanedWaitingEntries();
    int RekeyEntriesOfLocalNumber(qint32 localNumber, const QString& number);
    void AfterEntriesSent(const QString& number); // the entries of that number count as uploaded
    void MarkEntriesSent(const QStringList& numbers); // AfterEntriesSent of each, in one transaction
    QList<RecordEntryRow> GetEntriesByRecordNumber(const QString& number);
    std::optional<RecordEntryRow> GetFirstEntryByRecordNumber(const QString& number);
    QList<RecordEntryRow> GetEntriesByRecordLocalNumber(qint32 localNumber);
    std::optional<RecordEntryRow> GetFirstEntryByRecordLocalNumber(qint32 localNumber);
    QList<RecordEntryRow> GetAllEntries();
    QList<RecordEntryRow> GetPendingEntries();
    qint64 CountPendingEntries();
    QList<RecordEntryRow> GetEntryGroupsInWindow(); // latest entry 72 to 62 hours ago

    // Pool of reserved numbers
    QList<TextItemRow> GetNumberPool(); // in the order the numbers were stored
    std::optional<QString> TakePoolNumber(); // the first number, removed in the same step
    int RemovePoolNumber(const QString& number);
    void DeletePoolNumbers(const QList<TextItemRow>& numbers);

    // Reference lists
    template <class Row>
    QList<Row> GetAll();
    QList<LookupARow> GetLookup0Items();
    QList<LookupBRow> GetLookupList1();
    QList<LookupCRow> GetLookupList2();
    QList<LookupDRow> GetLookupList4();
    QList<LookupERow> GetLookupList5();
    QList<LookupFRow> GetLookupList6();
    QList<LinkTripleRow> GetChildLookupItems(qint32 parentId);
    std::optional<LookupARow> GetLookupItemById(qint32 id);
    std::optional<LookupARow> GetLookupItemByText(const QString& text);
    std::optional<LookupGRow> GetCodeItemById(qint32 id);
    QList<LookupGRow> GetFlaggedRows();
    std::optional<InfoRecordRow> GetInfoRecordById(qint32 id);
    QList<PeriodRecordRow> GetPeriodRecords();
    std::optional<PeriodRecordRow> GetPeriodRecordByKey(const QString& key);
    std::optional<QDateTime> GetLatestPeriodRecordSavedAt();

    // Units
    QList<DualTextItemRow> GetLevel1Units();
    QList<LinkedItemRow> GetLevel2Units();
    QList<UserAccountRow> GetLevel3Units(); // flagged accounts only
    std::optional<LinkedItemRow> GetLevel2UnitById(qint32 id);
    std::optional<UserAccountRow> GetUserAccountByCode(const QString& code);

    // Reports
    std::optional<MonthTotalsRow> GetMonthTotals(qint32 year, qint32 month);
    QList<CountSummaryRow> GetCountSummaries(qint32 year, qint32 month);
    // The period's rows of one unit, in table order: at level 3 the account's, at level 2 and 1
    // those whose level-2 or level-1 code is exactly `code` (none matches only none).
    QList<CountSummaryRow> GetUnitCountSummaries(qint32 year, qint32 month, int level, qint32 accountId,
                                                 const QString& code);
    QList<CountSummaryRow> GetSharedReportRows(qint32 level3Id);
    QList<CountSummaryRow> BuildLevel1CountSummaries(qint32 year, qint32 month);
    QList<CountSummaryRow> BuildLevel2CountSummaries(qint32 year, qint32 month, const QString& level1Code);
    QList<CountSummaryRow> BuildLevel3CountSummaries(qint32 year, qint32 month, const QString& level2Code);
    QList<AmountTripleARow> GetLevel1Amounts(qint32 year, qint32 month);
    QList<AmountTripleBRow> GetLevel2Amounts(qint32 year, qint32 month, const QString& level1Code);
    QList<AmountTripleCRow> GetLevel3Amounts(qint32 year, qint32 month, const QString& level2Code);
    std::optional<AmountTripleCRow> GetLevel3AmountRow(qint32 year, qint32 month, const QString& level3Code);
    QList<AmountPairRow> GetLevel4Amounts(qint32 year, qint32 month, const QString& level3Code);

    // Breakdowns
    QList<AmountBreakdownRow> GetBreakdownRows(qint32 level1Id, qint32 level2Id, qint32 level3Id, const QString& text);
    std::optional<AmountBreakdownRow> GetBreakdownRowById(qint32 localId);
    std::optional<QDateTime> GetLatestBreakdownSavedAt();
    QList<AmountBreakdownRow> BuildLevel2Breakdowns(qint32 level1Id); // one row per level-2 unit
    QList<AmountBreakdownRow> BuildAmountBreakdowns(qint32 level2Id); // one row per account
    // One row of those lists, built from its own rows only; none when it has none.
    std::optional<AmountBreakdownRow> BuildLevel2Breakdown(qint32 level1Id, qint32 level2Id);
    std::optional<AmountBreakdownRow> BuildAmountBreakdown(qint32 level2Id, qint32 accountId);

private:
    void CreateTables();
    template <class Row>
    void Stage(quint64 staging, const QList<Row>& rows);
    template <class Row>
    static std::string StagedName(quint64 staging); // quoted, in the temporary schema

    std::unique_ptr<orm::Connection> m_connection;
};

#include "LocalDatabase.inl"
