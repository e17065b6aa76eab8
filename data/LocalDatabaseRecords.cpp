// Main records, their entries, the number pool and the reference lists.
#include "LocalDatabase.h"

#include "AppSettings.h"
#include "Formats.h"

#include <string_view>

using orm::SqlValue;
using orm::Where;

namespace {

using RecordWhere = Where<RecordRow>;
using EntryWhere = Where<RecordEntryRow>;

// The entries made under local number ?1 that still wait for a number (?2 is the marker).
const std::string WaitingEntries = " WHERE \"RecordLocalNumber\" = ?1 AND \"IsUploaded\" = 0"
                                   " AND (\"RecordNumber\" IS NULL OR \"RecordNumber\" = '' OR \"RecordNumber\" = ?2)";

// The columns a form's edit leaves as the store holds them.
bool KeptOnEdit(std::string_view column)
{
    // Compares by text against five column names: number, user id, local number, upload time and
    // flag. UpdateEditedRecord skips every column for which this returns true, so an edit never
    // rewrites them.
    for (const char* kept : {orm::ColumnName<RecordRow>(&Record::Number), orm::ColumnName<RecordRow>(&Record::UserId),
                             orm::ColumnName<RecordRow>(&RecordRow::LocalNumber),
                             orm::ColumnName<RecordRow>(&RecordRow::UploadedAt), orm::ColumnName<RecordRow>(&RecordRow::Flag)}) {
        if (column == kept)
            return true;
    }
    return false;
}

} // namespace

// Takes the row by non-const reference because orm::Insert receives it that way. SaveNewRecord
// passes its own copy and hands that copy back to the caller only after the transaction.
int LocalDatabase::InsertRecord(RecordRow& row)
{
    return orm::Insert(*m_connection, row);
}

// Writes every column orm::Update maps, including the five that UpdateEditedRecord leaves alone.
int LocalDatabase::UpdateRecord(const RecordRow& row)
{
    return orm::Update(*m_connection, row);
}

// Runs one UpdateRecord per row in list order. Unlike MarkEntriesSent or DeletePoolNumbers, the
// loop is not wrapped in InTransaction.
void LocalDatabase::UpdateRecords(const QList<RecordRow>& rows)
{
    for (const RecordRow& row : rows)
        UpdateRecord(row);
}

// Deletes by RowId alone, so among rows sharing a number, or sharing the no-number marker, only
// this one goes.
int LocalDatabase::DeleteRecord(const RecordRow& row)
{
    return orm::Execute<RecordRow>(*m_connection, "DELETE FROM " + orm::QuotedName<RecordRow>() + " WHERE \"RowId\" = ?",
                                   {qint64(row.RowId)});
}

// The IsUploaded = 1 condition leaves a row that still waits for upload in place, and the call
// then returns what Execute reports for no change.
int LocalDatabase::DeleteUploadedRecord(qint32 rowId)
{
    return orm::Execute<RecordRow>(*m_connection,
                                   "DELETE FROM " + orm::QuotedName<RecordRow>() + " WHERE \"RowId\" = ? AND \"IsUploaded\" = 1",
                                   {qint64(rowId)});
}

int LocalDatabase::DeleteRecordByNumber(const QString& number)
{
    // Rows without a server number share the empty number or the marker; they go only by their own key.
    if (!Record::IsServerNumber(number))
        return 0;
    // Removes every row carrying this server number, not only the first one.
    return orm::Execute<RecordRow>(*m_connection, "DELETE FROM " + orm::QuotedName<RecordRow>() + " WHERE \"Number\" = ?",
                                   {number});
}

// Goes through DeleteRecordByNumber for each record, so records without a server number are
// skipped and each number removes all of its rows.
void LocalDatabase::DeleteEachByKey(const QList<Record>& records)
{
    for (const Record& record : records)
        DeleteRecordByNumber(record.Number);
}

// The numbers are marked in one transaction, so either the whole list lands or none of it does.
void LocalDatabase::MarkRecordsUploaded(const QStringList& numbers, const QDateTime& at)
{
    InTransaction([&] {
        const std::string table = orm::QuotedName<RecordRow>();
        // Only the lowest RowId with each number is marked. This matches MarkRecordsWithEntries,
        // where the first row per number decides. Later duplicates of a number stay pending.
        orm::Statement statement = m_connection->Prepare(
            "UPDATE " + table + " SET \"IsUploaded\" = 1, \"UploadedAt\" = ?1"
            " WHERE \"RowId\" = (SELECT MIN(\"RowId\") FROM " + table + " WHERE \"Number\" = ?2)",
            orm::Info<RecordRow>().name);
        // The upload time is converted once and bound again for each number.
        const orm::SqlValue uploadedAt = orm::Value<QDateTime>::ToSql(at);
        for (const QString& number : numbers) {
            // Empty numbers and the marker would match records that still wait for a number, so
            // they are skipped.
            if (!Record::IsServerNumber(number))
                continue;
            statement.Bind({uploadedAt, number});
            statement.Execute();
            // Reset lets the same prepared statement run again with the next number's binding.
            statement.Reset();
        }
    }, orm::Info<RecordRow>().name);
}

// expected holds size hints for kindOne, kindTwo and other, in that order. Rows arrive in RowId
// order, so each list keeps store order.
LocalDatabase::UserRecordLists LocalDatabase::GetUserRecordLists(const std::array<qsizetype, 3>& expected)
{
    // One pass over the user's index: each row is read and built once, straight into its list.
    const RecordWhere mine = RecordWhere::Eq(&Record::UserId, AppSettings::UserId());
    UserRecordLists lists;
    // For example, a hint of 640 reserves 640 + 10 + 16 = 666 slots, while a hint of zero or less
    // reserves none.
    const auto room = [](qsizetype size) { return size > 0 ? size + size / 64 + 16 : 0; }; // a few saves more
    lists.kindOne.reserve(room(expected[0]));
    lists.kindTwo.reserve(room(expected[1]));
    lists.other.reserve(room(expected[2]));
    orm::QueryEach<RecordRow>(*m_connection, mine.Sql() + " " + orm::OrderBy<RecordRow>(&RecordRow::RowId), mine.Params(),
                              [&](RecordRow&& row) {
                                  // A row with no RecordDate2 goes to other whatever its ChoiceA.
                                  // A dated row whose ChoiceA is neither 1 nor 2 lands in none of
                                  // the three lists.
                                  if (!row.RecordDate2)
                                      lists.other.append(std::move(row));
                                  else if (row.ChoiceA == 1)
                                      lists.kindOne.append(std::move(row));
                                  else if (row.ChoiceA == 2)
                                      lists.kindTwo.append(std::move(row));
                              });
    return lists;
}

// Several rows can share a number (see MarkRecordsUploaded), so this returns whichever row
// SelectFirst meets first, or nothing.
std::optional<RecordRow> LocalDatabase::GetRecordByNumberText(const QString& number)
{
    return orm::SelectFirst(*m_connection, RecordWhere::Eq(&Record::Number, number));
}

std::optional<RecordRow> LocalDatabase::GetRecordByLocalNumber(qint32 localNumber)
{
    return orm::SelectFirst(*m_connection, RecordWhere::Eq(&RecordRow::LocalNumber, localNumber));
}

std::optional<RecordRow> LocalDatabase::GetRecordByRowId(qint32 rowId)
{
    return orm::SelectFirst(*m_connection, RecordWhere::Eq(&RecordRow::RowId, rowId));
}

QList<RecordRow> LocalDatabase::GetAllRecords()
{
    return GetAll<RecordRow>();
}

// Pending means IsUploaded is false. Downloaded and uploaded rows are both excluded.
QList<RecordRow> LocalDatabase::GetPendingRecords()
{
    return orm::Select(*m_connection, RecordWhere::Eq(&RecordRow::IsUploaded, false));
}

qint64 LocalDatabase::CountPendingRecords()
{
    return orm::Count(*m_connection, RecordWhere::Eq(&RecordRow::IsUploaded, false));
}

// Ascending UploadedAt among uploaded rows; GetLatestUploadedRecord passes true for the descending
// order.
std::optional<RecordRow> LocalDatabase::GetEarliestUploadedRecord()
{
    return orm::SelectFirst(*m_connection, RecordWhere::Eq(&RecordRow::IsUploaded, true),
                            orm::OrderBy<RecordRow>(&RecordRow::UploadedAt));
}

std::optional<RecordRow> LocalDatabase::GetLatestUploadedRecord()
{
    return orm::SelectFirst(*m_connection, RecordWhere::Eq(&RecordRow::IsUploaded, true),
                            orm::OrderBy<RecordRow>(&RecordRow::UploadedAt, true));
}

// Returns the larger of the highest record LocalNumber and the highest saved mark. For example,
// records up to 12 with a mark of 15 give 15. A number raised by ApplyLocalNumber therefore still
// counts after its record is gone, and two empty tables give 0.
qint32 LocalDatabase::GetMaxLocalNumber()
{
    // MAX over the indexed column reads one index entry, whatever the table's size.
    return qint32(orm::Scalar<RecordRow>(*m_connection,
                                         "SELECT MAX(COALESCE((SELECT MAX(\"LocalNumber\") FROM " + orm::QuotedName<RecordRow>()
                                             + "), 0), COALESCE((SELECT MAX(\"Value\") FROM "
                                             + orm::QuotedName<LocalNumberMarkRow>() + "), 0))")
                      .value_or(0));
}

// Dates the earliest record of every number that has an entry with a real number: RecordDate2
// becomes now, Lookup5Id becomes the item's id, and the record turns pending again. Records that
// already have a RecordDate2 are left unchanged.
int LocalDatabase::MarkRecordsWithEntries(const QString& itemName, const QDateTime& now)
{
    const auto item = orm::SelectFirst(*m_connection, Where<LookupERow>::Eq(&LookupE::Text, itemName));
    // No LookupE row has this text, so nothing is written.
    if (!item)
        return 0;
    const std::string records = orm::QuotedName<RecordRow>();
    const std::string entries = orm::QuotedName<RecordEntryRow>();
    // Only the three changed fields are written; the first row per number decides.
    orm::Statement statement = m_connection->Prepare(
        "UPDATE " + records + " SET \"RecordDate2\" = ?1, \"Lookup5Id\" = ?2, \"IsUploaded\" = 0"
        " WHERE \"RecordDate2\" IS NULL AND \"RowId\" IN ("
        "SELECT MIN(\"RowId\") FROM " + records + " WHERE \"Number\" IN ("
        "SELECT \"RecordNumber\" FROM " + entries + " WHERE \"RecordNumber\" <> '' AND \"RecordNumber\" <> ?3)"
        " GROUP BY \"Number\")",
        QString::fromLatin1(RecordRow::TableName));
    // now is stored as ticks. The marker is bound to ?3 so that entries still waiting for a number
    // do not select a record.
    statement.Bind({Ticks::FromDateTime(now), qint64(item->Id), Formats::NoNumberMarker});
    return statement.Execute();
}

// Raises the mark table's Value to at least localNumber and never lowers it: a stored 15 given 12
// stays 15.
int LocalDatabase::ApplyLocalNumber(qint32 localNumber)
{
    int written = 0;
    InTransaction([&] {
        const std::string table = orm::QuotedName<LocalNumberMarkRow>();
        written = orm::Execute<LocalNumberMarkRow>(*m_connection, "UPDATE " + table + " SET \"Value\" = MAX(\"Value\", ?)",
                                                   {qint64(localNumber)});
        // When the update touches no row, the table is empty, so the first mark is inserted
        // instead.
        if (written == 0) {
            LocalNumberMarkRow mark{localNumber};
            written = orm::Insert(*m_connection, mark);
        }
    }, orm::Info<LocalNumberMarkRow>().name);
    return written;
}

// Sets the number on a copy, moves the record's waiting entries to that number and takes it out of
// the pool, all in one transaction so the three steps land together.
void LocalDatabase::NumberRecord(const RecordRow& row, const QString& number)
{
    InTransaction([&] {
        RecordRow numbered = row;
        numbered.Number = number;
        UpdateRecord(numbered);
        // Keyed by the record's local number. RekeyEntriesOfLocalNumber does nothing for local
        // number 0 or a number that is not a server number.
        RekeyEntriesOfLocalNumber(row.LocalNumber, number);
        RemovePoolNumber(number);
    }, orm::Info<RecordRow>().name);
}

// Number choice: a server pool number still in the pool is used as is. If it is already gone, the
// next pool number is taken. If the pool is empty, or poolNumber is not a server number, the
// record keeps the Number it came with.
void LocalDatabase::SaveNewRecord(RecordRow& row, const QString& poolNumber)
{
    RecordRow saved = row; // the caller's row changes only once all of it has landed
    InTransaction([&] {
        QString number;
        if (Record::IsServerNumber(poolNumber)) {
            // Pool rows leave only when a record takes them: a missing one is in use, so the
            // record takes the next one, or none for the upload to number it.
            number = RemovePoolNumber(poolNumber) > 0 ? poolNumber : TakePoolNumber().value_or(QString());
        }
        if (!number.isEmpty())
            saved.Number = number;
        // The entries are rekeyed only after the insert succeeds and inside the same transaction,
        // so they never point at a number that no stored record has.
        InsertRecord(saved);
        if (!number.isEmpty())
            RekeyEntriesOfLocalNumber(saved.LocalNumber, number);
    }, orm::Info<RecordRow>().name);
    row = saved;
}

// Builds SET from every non-key column except the kept ones, in the order RecordRow::Columns lists
// them, and binds each value positionally through its type's ToSql.
int LocalDatabase::UpdateEditedRecord(const RecordRow& row)
{
    std::string set;
    std::vector<SqlValue> params;
    orm::ForEach(RecordRow::Columns(), [&](const auto& column) {
        using T = typename std::remove_cvref_t<decltype(column)>::Type;
        if (column.key || KeptOnEdit(column.name))
            return;
        // For columns A and B this yields "A"=?,"B"=?; only the first name gets no leading comma.
        set += (set.empty() ? "\"" : ",\"") + std::string(column.name) + "\"=?";
        params.push_back(orm::Value<T>::ToSql(row.*(column.member)));
    });
    // RowId goes last to match the final ? in the WHERE clause.
    params.push_back(qint64(row.RowId));
    return orm::Execute<RecordRow>(*m_connection,
                                   "UPDATE " + orm::QuotedName<RecordRow>() + " SET " + set + " WHERE \"RowId\" = ?", params);
}

int LocalDatabase::InsertEntry(RecordEntryRow& row)
{
    return orm::Insert(*m_connection, row);
}

int LocalDatabase::UpdateEntry(const RecordEntryRow& row)
{
    return orm::Update(*m_connection, row);
}

// Removes every entry under this number, whether uploaded or not.
int LocalDatabase::DeleteEntriesOfRecord(const QString& number)
{
    return orm::Execute<RecordEntryRow>(*m_connection,
                                        "DELETE FROM " + orm::QuotedName<RecordEntryRow>() + " WHERE \"RecordNumber\" = ?", {number});
}

int LocalDatabase::DeletePendingEntriesOfLocalNumber(qint32 localNumber)
{
    // Downloaded entries all share local number 0: none of them belongs to a form.
    if (localNumber <= 0)
        return 0;
    // Only this local number's entries that are not uploaded and still have no number, an empty
    // one or the marker are removed. Entries already given a server number stay.
    return orm::Execute<RecordEntryRow>(*m_connection, "DELETE FROM " + orm::QuotedName<RecordEntryRow>() + WaitingEntries,
                                        {qint64(localNumber), Formats::NoNumberMarker});
}

// Removes waiting, not-uploaded entries whose local number no record holds. The subquery keeps
// only positive local numbers, so a waiting entry with local number 0 always counts as orphaned
// here.
int LocalDatabase::DeleteOrphanedWaitingEntries()
{
    return orm::Execute<RecordEntryRow>(
        *m_connection,
        "DELETE FROM " + orm::QuotedName<RecordEntryRow>()
            + " WHERE \"IsUploaded\" = 0 AND (\"RecordNumber\" IS NULL OR \"RecordNumber\" = '' OR \"RecordNumber\" = ?1)"
              " AND \"RecordLocalNumber\" NOT IN (SELECT \"LocalNumber\" FROM " + orm::QuotedName<RecordRow>()
            + " WHERE \"LocalNumber\" > 0)",
        {Formats::NoNumberMarker});
}

// Gives a local number's waiting entries their server number. It returns 0 without writing for a
// local number of 0 or below, or for a number that is not a server number. ?3 carries the new
// number, while WaitingEntries uses ?1 and ?2.
int LocalDatabase::RekeyEntriesOfLocalNumber(qint32 localNumber, const QString& number)
{
    if (localNumber <= 0 || !Record::IsServerNumber(number))
        return 0;
    return orm::Execute<RecordEntryRow>(*m_connection,
                                        "UPDATE " + orm::QuotedName<RecordEntryRow>() + " SET \"RecordNumber\" = ?3" + WaitingEntries,
                                        {qint64(localNumber), Formats::NoNumberMarker, number});
}

// IS rather than = lets a NULL binding match entries that have no number at all.
void LocalDatabase::AfterEntriesSent(const QString& number)
{
    orm::Execute<RecordEntryRow>(*m_connection,
                                 "UPDATE " + orm::QuotedName<RecordEntryRow>()
                                     + " SET \"IsUploaded\" = 1 WHERE \"RecordNumber\" IS ? AND \"IsUploaded\" = 0",
                                 {orm::Value<QString>::ToSql(number)});
}

// Wraps all numbers in one transaction; each number flags only its entries still marked unsent.
void LocalDatabase::MarkEntriesSent(const QStringList& numbers)
{
    InTransaction([&] {
        for (const QString& number : numbers)
            AfterEntriesSent(number);
    }, orm::Info<RecordEntryRow>().name);
}

// Returns every entry under the number; GetFirstEntryByRecordNumber returns only the first one
// SelectFirst meets.
QList<RecordEntryRow> LocalDatabase::GetEntriesByRecordNumber(const QString& number)
{
    return orm::Select(*m_connection, EntryWhere::Eq(&RecordEntry::RecordNumber, number));
}

std::optional<RecordEntryRow> LocalDatabase::GetFirstEntryByRecordNumber(const QString& number)
{
    return orm::SelectFirst(*m_connection, EntryWhere::Eq(&RecordEntry::RecordNumber, number));
}

QList<RecordEntryRow> LocalDatabase::GetEntriesByRecordLocalNumber(qint32 localNumber)
{
    return orm::Select(*m_connection, EntryWhere::Eq(&RecordEntryRow::RecordLocalNumber, localNumber));
}

std::optional<RecordEntryRow> LocalDatabase::GetFirstEntryByRecordLocalNumber(qint32 localNumber)
{
    return orm::SelectFirst(*m_connection, EntryWhere::Eq(&RecordEntryRow::RecordLocalNumber, localNumber));
}

QList<RecordEntryRow> LocalDatabase::GetAllEntries()
{
    return GetAll<RecordEntryRow>();
}

QList<RecordEntryRow> LocalDatabase::GetPendingEntries()
{
    return orm::Select(*m_connection, EntryWhere::Eq(&RecordEntryRow::IsUploaded, false));
}

qint64 LocalDatabase::CountPendingEntries()
{
    return orm::Count(*m_connection, EntryWhere::Eq(&RecordEntryRow::IsUploaded, false));
}

// Returns one row per record number whose newest entry was created between 72 and 62 hours before
// now, ordered by the group's smallest LocalId. Only RecordNumber and CreatedAt (the group's
// newest time) are filled. For example, a group last written 65 hours ago qualifies, while one
// last written 60 hours ago does not.
QList<RecordEntryRow> LocalDatabase::GetEntryGroupsInWindow()
{
    const QDateTime now = Clock::Now();
    const qint64 from = Ticks::FromDateTime(now.addSecs(-72 * 3600));
    const qint64 to = Ticks::FromDateTime(now.addSecs(-62 * 3600));
    // The connection's mutex is held through the whole step loop, because the raw statement handle
    // is read directly.
    std::lock_guard lock(m_connection->Mutex());
    auto stmt = m_connection->Prepare("SELECT \"RecordNumber\", MAX(\"CreatedAt\") AS latest FROM " + orm::QuotedName<RecordEntryRow>()
                                          + " GROUP BY \"RecordNumber\" HAVING latest BETWEEN ? AND ?"
                                            " ORDER BY MIN(\"LocalId\")",
                                      orm::Info<RecordEntryRow>().name);
    stmt.Bind({from, to});
    QList<RecordEntryRow> groups;
    while (stmt.Step()) {
        RecordEntryRow row;
        row.RecordNumber = orm::ReadText(stmt.Handle(), 0);
        row.CreatedAt = Ticks::ToDateTime(sqlite3_column_int64(stmt.Handle(), 1));
        groups.append(row);
    }
    return groups;
}

// Lowest rowid first, which is the same row TakePoolNumber hands out next.
QList<TextItemRow> LocalDatabase::GetNumberPool()
{
    return orm::Query<TextItemRow>(*m_connection, "ORDER BY rowid");
}

// Reads and deletes the lowest-rowid pool row in one transaction. It returns nothing when the pool
// is empty.
std::optional<QString> LocalDatabase::TakePoolNumber()
{
    std::optional<QString> taken;
    InTransaction([&] {
        auto first = orm::QueryFirst<TextItemRow>(*m_connection, "ORDER BY rowid");
        if (!first)
            return;
        orm::Execute<TextItemRow>(*m_connection,
                                  "DELETE FROM " + orm::QuotedName<TextItemRow>()
                                      + " WHERE rowid = (SELECT MIN(rowid) FROM " + orm::QuotedName<TextItemRow>() + ")");
        taken = first->Text;
    }, orm::Info<TextItemRow>().name);
    return taken;
}

// Returns the number of rows deleted; SaveNewRecord reads 0 as meaning the number is already
// taken. Duplicates of the text all go.
int LocalDatabase::RemovePoolNumber(const QString& number)
{
    return orm::Execute<TextItemRow>(*m_connection, "DELETE FROM " + orm::QuotedName<TextItemRow>() + " WHERE \"Text\" = ?",
                                     {number});
}

// All deletions run in one transaction.
void LocalDatabase::DeletePoolNumbers(const QList<TextItemRow>& numbers)
{
    InTransaction([&] {
        for (const TextItemRow& row : numbers)
            RemovePoolNumber(row.Text);
    }, orm::Info<TextItemRow>().name);
}

QList<LookupARow> LocalDatabase::GetLookup0Items() { return GetAll<LookupARow>(); }
QList<LookupBRow> LocalDatabase::GetLookupList1() { return GetAll<LookupBRow>(); }
QList<LookupCRow> LocalDatabase::GetLookupList2() { return GetAll<LookupCRow>(); }
QList<LookupDRow> LocalDatabase::GetLookupList4() { return GetAll<LookupDRow>(); }
QList<LookupERow> LocalDatabase::GetLookupList5() { return GetAll<LookupERow>(); }
QList<LookupFRow> LocalDatabase::GetLookupList6() { return GetAll<LookupFRow>(); }

// The children are the LinkTriple rows whose Id2 equals parentId.
QList<LinkTripleRow> LocalDatabase::GetChildLookupItems(qint32 parentId)
{
    return orm::Select(*m_connection, Where<LinkTripleRow>::Eq(&LinkTriple::Id2, parentId));
}

std::optional<LookupARow> LocalDatabase::GetLookupItemById(qint32 id)
{
    return orm::SelectFirst(*m_connection, Where<LookupARow>::Eq(&LookupA::Id, id));
}

std::optional<LookupARow> LocalDatabase::GetLookupItemByText(const QString& text)
{
    return orm::SelectFirst(*m_connection, Where<LookupARow>::Eq(&LookupA::Text, text));
}

std::optional<LookupGRow> LocalDatabase::GetCodeItemById(qint32 id)
{
    return orm::SelectFirst(*m_connection, Where<LookupGRow>::Eq(&LookupG::Id, id));
}

QList<LookupGRow> LocalDatabase::GetFlaggedRows()
{
    return orm::Select(*m_connection, Where<LookupGRow>::Eq(&LookupG::Flag, true));
}

std::optional<InfoRecordRow> LocalDatabase::GetInfoRecordById(qint32 id)
{
    return orm::SelectFirst(*m_connection, Where<InfoRecordRow>::Eq(&InfoRecord::Id, id));
}

QList<PeriodRecordRow> LocalDatabase::GetPeriodRecords()
{
    return GetAll<PeriodRecordRow>();
}

std::optional<PeriodRecordRow> LocalDatabase::GetPeriodRecordByKey(const QString& key)
{
    return orm::SelectFirst(*m_connection, Where<PeriodRecordRow>::Eq(&PeriodRecord::Key, key));
}

std::optional<QDateTime> LocalDatabase::GetLatestPeriodRecordSavedAt()
{
    const auto ticks = orm::Scalar<PeriodRecordRow>(*m_connection, "SELECT MAX(\"SavedAt\") FROM " + orm::QuotedName<PeriodRecordRow>());
    // No value from MAX means no period record is stored, so nothing is returned.
    return ticks ? std::optional(Ticks::ToDateTime(*ticks)) : std::nullopt;
}

QList<DualTextItemRow> LocalDatabase::GetLevel1Units() { return GetAll<DualTextItemRow>(); }
QList<LinkedItemRow> LocalDatabase::GetLevel2Units() { return GetAll<LinkedItemRow>(); }

// Only flagged accounts are returned, highest Id first.
QList<UserAccountRow> LocalDatabase::GetLevel3Units()
{
    return orm::Select(*m_connection, Where<UserAccountRow>::Eq(&UserAccount::Flag, true),
                       orm::OrderBy<UserAccountRow>(&UserAccount::Id, true));
}

std::optional<LinkedItemRow> LocalDatabase::GetLevel2UnitById(qint32 id)
{
    return orm::SelectFirst(*m_connection, Where<LinkedItemRow>::Eq(&LinkedItem::Id, id));
}

std::optional<UserAccountRow> LocalDatabase::GetUserAccountByCode(const QString& code)
{
    return orm::SelectFirst(*m_connection, Where<UserAccountRow>::Eq(&UserAccount::Code, code));
}
