#include "data/AppSettings.h"
#include "DataTestValues.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <set>
#include <thread>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

namespace {

// The user id that SetUp stores in AppSettings and that MakeRecord stamps on every record, so
// user-scoped reads such as GetUserRecordLists return these rows unless a test switches the user.
constexpr qint32 kUser = 7;

// Seconds and milliseconds stay zero, so a value read back compares equal only through the fields
// given here.
QDateTime At(int year, int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

// A second, independent connection to the same file, as another process would hold it.
class RawConnection
{
public:
    // sqlite3_open creates the file when it is missing, so tests that first drop the fixture's
    // connection still reach the same path; the result code is not looked at.
    explicit RawConnection(const QString& path) { sqlite3_open(path.toUtf8().constData(), &m_db); }
    // Closing here ends any lock or open transaction of this connection, so a block scope around a
    // RawConnection decides when the fixture may reopen the file.
    ~RawConnection() { sqlite3_close(m_db); }
    // Returns the SQLite result code; with several statements separated by semicolons,
    // sqlite3_exec runs them in order and stops at the first failing one.
    int Exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    // Reads column 0 of the first row as a 64-bit integer.
    qint64 Int(const char* sql)
    {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr);
        // -1 stands for "no row", which keeps a missing result apart from a real count of 0.
        const qint64 value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* m_db = nullptr;
};

// The error a call throws, or none when it throws nothing.
template <class F>
std::optional<DatabaseError> ErrorOf(F&& work)
{
    // Only DatabaseError is caught; any other exception leaves the helper and fails the test, and
    // the caught error is returned so its File(), Table() and what() can be checked.
    try {
        work();
    } catch (const DatabaseError& e) {
        return e;
    }
    return std::nullopt;
}

// The default textA is a null QString, and a number of {} also gives a null Number, which the
// tests use for rows made on the device without a server number.
RecordRow MakeRecord(const QString& number, const QString& textA = {})
{
    RecordRow row;
    row.Number = number;
    row.TextA = textA;
    row.UserId = kUser;
    return row;
}

// Builds the RecordEntry kind that SaveEntries takes, not the stored RecordEntryRow; fromLatin1 is
// enough for the ASCII literals passed in.
RecordEntry Entry(const char* number, const char* text)
{
    RecordEntry entry;
    entry.RecordNumber = QString::fromLatin1(number);
    entry.Text = QString::fromLatin1(text);
    return entry;
}

// Keeps the order of the rows, so ElementsAre checks both the numbers and the order a read
// returned them in.
QStringList Numbers(const QList<RecordRow>& rows)
{
    QStringList numbers;
    for (const RecordRow& row : rows)
        numbers << row.Number;
    return numbers;
}

// Keeps the order of the rows, so pool reads can be compared in the order the store returns them.
QStringList Texts(const QList<TextItemRow>& rows)
{
    QStringList texts;
    for (const TextItemRow& row : rows)
        texts << row.Text;
    return texts;
}

// gtest builds a new fixture for each test, so each test gets its own temporary folder and
// database file, which QTemporaryDir deletes when the fixture goes.
class LocalDatabaseTest : public ::testing::Test
{
protected:
    // The user id is set before the database is built, so the very first read in a test is already
    // scoped to kUser; ASSERT_TRUE ends the test if the temporary folder could not be made.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        AppSettings::SetUserId(kUser);
        m_db = std::make_unique<LocalDatabase>(Path());
    }
    // Hands Clock::SetFixedNow a default-constructed QDateTime, so a time pinned by one test does
    // not reach the next.
    void TearDown() override { Clock::SetFixedNow({}); }

    QString Path() const { return m_dir.filePath(QStringLiteral("local.db3")); }
    LocalDatabase& Db() { return *m_db; }
    // The old object is destroyed before the new one is made, so only one LocalDatabase holds the
    // file at a time and the new one has to read everything back from disk, running whatever it
    // does when it opens an existing file.
    void Reopen()
    {
        m_db.reset();
        m_db = std::make_unique<LocalDatabase>(Path());
    }
    template <class Row>
    qint64 CountOf()
    {
        // Counts through orm::Count on the open connection rather than through a LocalDatabase
        // getter, so tables without a getter can be checked too.
        return orm::Count<Row>(m_db->Connection());
    }
    // SaveList takes a QList, so one item is wrapped in a list of one; a call without an argument
    // saves a value-initialized item.
    template <class Kind>
    void SaveOne(Kind item = {})
    {
        QList<Kind> list{item};
        m_db->SaveList(list);
    }
    // Leaves out SQLite's own tables such as sqlite_sequence and sorts by name with the default
    // binary collation, which is the order kAllTables is written in.
    QStringList TableNames()
    {
        QStringList names;
        auto stmt = m_db->Connection().Prepare(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name", {});
        while (stmt.Step())
            names << orm::ReadText(stmt.Handle(), 0);
        return names;
    }

    // The columns of a table that an index of their own covers.
    // The first column of a query about one table, row by row.
    QStringList TextsAbout(const char* table, const std::string& sql)
    {
        // Binds the table name as the only parameter, so the SQL passed in must hold exactly one
        // "?"; column 0 of each row is read as text.
        QStringList texts;
        auto stmt = m_db->Connection().Prepare(sql, {});
        stmt.Bind({QString::fromLatin1(table)});
        while (stmt.Step())
            texts << orm::ReadText(stmt.Handle(), 0);
        return texts;
    }
    QStringList IndexedColumns(const char* table)
    {
        return TextsAbout(table, "SELECT i.name FROM sqlite_master AS m, pragma_index_info(m.name) AS i"
                                 " WHERE m.type = 'index' AND m.tbl_name = ? ORDER BY i.name");
    }
    QStringList IndexNames(const char* table)
    {
        // Names starting with sqlite_ are the indexes SQLite makes for UNIQUE and PRIMARY KEY
        // constraints, so only indexes created by name are listed.
        return TextsAbout(table, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? AND name NOT LIKE 'sqlite_%'"
                                 " ORDER BY name");
    }
    // SQLite's plan for a query, its steps joined.
    QString QueryPlan(const std::string& sql)
    {
        // Column 3 of EXPLAIN QUERY PLAN is the text of each step; the semicolons keep
        // neighbouring steps apart, so a test can look for an index name or "TEMP B-TREE" in the
        // result.
        QString plan;
        auto stmt = m_db->Connection().Prepare("EXPLAIN QUERY PLAN " + sql, {});
        while (stmt.Step())
            plan += orm::ReadText(stmt.Handle(), 3) + QLatin1Char(';');
        return plan;
    }
    // Entries stored under local numbers, in store order, as "number/local number".
    QStringList EntryKeys()
    {
        // A null number shows as "none" and an empty one as nothing before the slash, so a null,
        // an empty and a "0" number under local number 5 read "none/5", "/5" and "0/5".
        QStringList keys;
        for (const RecordEntryRow& entry : m_db->GetAllEntries())
            keys << (entry.RecordNumber.isNull() ? QStringLiteral("none") : entry.RecordNumber) + '/'
                        + QString::number(entry.RecordLocalNumber);
        return keys;
    }

    // Declared before m_db, so it is destroyed after it: the database closes before its folder is
    // removed.
    QTemporaryDir m_dir;
    std::unique_ptr<LocalDatabase> m_db;
};

// Sorted in binary order, as TableNames returns names: "LinkTripleRow" comes before
// "LinkedItemRow" because 'T' sorts before 'e'.
const QStringList kAllTables{
    "AmountBreakdownRow", "AmountPairRow",  "AmountTripleARow", "AmountTripleBRow",   "AmountTripleCRow",
    "CountSummaryRow",    "DualTextItemRow", "InfoRecordRow",   "LinkTripleRow",      "LinkedItemRow",
    "LocalNumberMarkRow", "LookupARow",     "LookupBRow",       "LookupCRow",         "LookupDRow",
    "LookupERow",         "LookupFRow",     "LookupGRow",       "MonthTotalsRow",     "PeriodRecordRow",
    "RecordEntryRow",     "RecordRow",      "TextItemRow",      "UserAccountRow"};

// Lifecycle

TEST_F(LocalDatabaseTest, FirstRunCreatesTheFileAndEveryTableEmpty)
{
    // The file already exists because SetUp constructed the database.
    EXPECT_TRUE(QFile::exists(Path()));
    // Checks the list itself first, so a change in the number of tables fails here rather than as
    // a list mismatch.
    ASSERT_EQ(kAllTables.size(), 24);
    EXPECT_EQ(TableNames(), kAllTables);
    EXPECT_THAT(Db().GetAllRecords(), IsEmpty());
    EXPECT_THAT(Db().GetNumberPool(), IsEmpty());
}

TEST_F(LocalDatabaseTest, RestartKeepsRowsAndTellsNoneFromEmptyText)
{
    RecordRow row = MakeRecord(QStringLiteral("100"));
    row.TextA = QString();          // none
    row.TextB = QStringLiteral(""); // empty
    row.NoteText = QStringLiteral("note");
    row.Lookup5Id = std::nullopt;
    row.NumberB = 0; // present, zero
    row.RecordDate2 = At(2024, 2, 1, 9, 30);
    // InsertRecord writes the new RowId back into row, which is compared after the reopen.
    Db().InsertRecord(row);
    Db().SaveTexts({QStringLiteral("0001")});

    // After the reopen, every value below comes from the file, not from anything the earlier
    // object held.
    Reopen();

    const auto back = Db().GetRecordByNumberText(QStringLiteral("100"));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->TextA.isNull());
    EXPECT_FALSE(back->TextB.isNull());
    EXPECT_TRUE(back->TextB.isEmpty());
    EXPECT_EQ(back->NoteText, QStringLiteral("note"));
    EXPECT_EQ(back->Lookup5Id, std::nullopt);
    EXPECT_EQ(back->NumberB, std::optional<qint32>(0));
    EXPECT_EQ(back->RecordDate2, std::optional(At(2024, 2, 1, 9, 30)));
    // The key given on insert is still the key after the restart.
    EXPECT_EQ(back->RowId, row.RowId);
    EXPECT_THAT(Texts(Db().GetNumberPool()), ElementsAre(QStringLiteral("0001")));
    // Opening an existing file of the current schema adds and drops no table.
    EXPECT_EQ(TableNames(), kAllTables);
}

// A list read shares a value equal to the row before's; each row must still read back as stored.
TEST_F(LocalDatabaseTest, RowsReadTogetherKeepEachValueAsStored)
{
    // "Mühle" holds a non-ASCII letter, so the text must round-trip through encoding as well.
    const QString none, empty = QStringLiteral(""), a = QStringLiteral("Mill"), b = QStringLiteral("Mühle");
    const std::optional<QDateTime> noDate, first = At(2024, 2, 1, 9, 30), second = At(2024, 2, 1, 9, 31);
    // Rows 0 and 1 and rows 4 and 5 repeat each other, and the rows in between switch between
    // null, empty and real text and between no date and two dates a minute apart, so any value
    // carried over from the row before would show up as a wrong value.
    const struct { QString text; std::optional<QDateTime> date; } rows[] = {
        {a, first}, {a, first}, {none, noDate}, {a, first}, {empty, second}, {empty, second},
        {none, first}, {b, noDate}, {b, second}, {a, second},
    };
    for (int i = 0; i < int(std::size(rows)); ++i) {
        RecordRow row = MakeRecord(QString::number(100 + i));
        row.NoteText = rows[i].text;
        row.RecordDate2 = rows[i].date;
        Db().InsertRecord(row);
    }
    // The loop below compares by position, so the test relies on GetAllRecords returning rows in
    // insert order.
    const QList<RecordRow> back = Db().GetAllRecords();
    ASSERT_EQ(back.size(), qsizetype(std::size(rows)));
    for (int i = 0; i < int(std::size(rows)); ++i) {
        // QString's == treats a null and an empty string as equal, so null-ness is checked on its
        // own line.
        EXPECT_EQ(back[i].NoteText.isNull(), rows[i].text.isNull()) << i;
        EXPECT_EQ(back[i].NoteText, rows[i].text) << i;
        EXPECT_EQ(back[i].RecordDate2, rows[i].date) << i;
    }
}

// Instance() opens the file in the app's data folder; HOME points that folder at a temporary one.
TEST(LocalDatabaseInstanceTest, FailedOpenIsRetriedAndThreadsShareOneObject)
{
    static QTemporaryDir home; // outlives the test: the shared instance stays open until exit
    ASSERT_TRUE(home.isValid());
    // Saved so the test can put HOME back once the shared instance exists.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", home.path().toUtf8());
    // Read after HOME is changed, so the path lies under the temporary home; the asserts check it
    // is directly inside the app data folder.
    const QString path = LocalDatabase::DefaultPath();
    ASSERT_TRUE(path.startsWith(home.path())) << path.toStdString();
    ASSERT_EQ(QFileInfo(path).absolutePath(), QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));

    {
        // Fills the future database file with bytes that are not an SQLite file, so the first
        // Instance() call has to fail to open it.
        QFile garbage(path);
        ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, '\x5a'));
    }
    // The first call throws, and its message names the file it could not open.
    const auto error = ErrorOf([] { LocalDatabase::Instance(); });
    ASSERT_TRUE(error);
    EXPECT_THAT(error->what(), HasSubstr(path.toStdString()));
    // With the bad file gone, the calls below succeed only if the failed open was not kept as the
    // shared result.
    ASSERT_TRUE(QFile::remove(path));

    // Written from the two threads and read after both are joined.
    std::atomic<LocalDatabase*> first{nullptr}, second{nullptr};
    std::thread a([&] { first = &LocalDatabase::Instance(); });
    std::thread b([&] { second = &LocalDatabase::Instance(); });
    a.join();
    b.join();
    // HOME is restored before the checks below, which stop the test early if they fail.
    qputenv("HOME", oldHome);

    ASSERT_NE(first.load(), nullptr);
    // Both threads got the same object, and a third call from this thread returns it too.
    EXPECT_EQ(first.load(), second.load());
    EXPECT_EQ(&LocalDatabase::Instance(), first.load());
    // The shared instance uses the path computed under the temporary home.
    EXPECT_EQ(first.load()->Connection().Path(), path);
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(LocalDatabaseTest, CountsThePendingRowsByAnIndex)
{
    // An empty store counts zero pending rows of either kind.
    EXPECT_EQ(Db().CountPendingRecords(), 0);
    EXPECT_EQ(Db().CountPendingEntries(), 0);
    // Records are stored as not uploaded, uploaded, not uploaded, giving 2 pending; each entry
    // takes the opposite flag, true, false, true, giving 1 pending.
    for (const bool uploaded : {false, true, false}) {
        RecordRow row = MakeRecord({});
        row.IsUploaded = uploaded;
        Db().InsertRecord(row);
        RecordEntryRow entry;
        entry.IsUploaded = !uploaded;
        Db().InsertEntry(entry);
    }
    EXPECT_EQ(Db().CountPendingRecords(), 2);
    EXPECT_EQ(Db().CountPendingEntries(), 1);
    // Sign-out counts both at any store size: by an index, never a scan of the rows.
    for (const char* table : {"RecordRow", "RecordEntryRow"}) {
        // A separate connection asks SQLite for the plan of the count query by itself, so the
        // check does not depend on how LocalDatabase phrases its own query.
        const std::string sql = std::string("EXPLAIN QUERY PLAN SELECT COUNT(*) FROM \"") + table + "\" WHERE \"IsUploaded\" = 0";
        sqlite3* db = nullptr;
        sqlite3_open(Db().Path().toUtf8().constData(), &db);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
        QString plan;
        // Column 3 holds each step's text; a plan that reads the table row by row lacks the word
        // INDEX.
        while (sqlite3_step(stmt) == SQLITE_ROW)
            plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        EXPECT_TRUE(plan.contains(QStringLiteral("INDEX"))) << table << ": " << plan.toStdString();
    }
}

TEST_F(LocalDatabaseTest, OptimizeRemovesNoRow)
{
    // Optimize is checked by its effect alone: the one record, the one pool number and every table
    // are still there.
    RecordRow row = MakeRecord(QStringLiteral("100"));
    Db().InsertRecord(row);
    Db().SaveTexts({QStringLiteral("0001")});
    Db().Optimize();
    EXPECT_EQ(Db().GetAllRecords().size(), 1);
    EXPECT_EQ(Db().GetNumberPool().size(), 1);
    EXPECT_EQ(TableNames(), kAllTables);
}

TEST_F(LocalDatabaseTest, ClearAllEmptiesUserDataAndKeepsReferenceListsAndPool)
{
    // Clearing an empty store throws nothing and drops no table.
    Db().ClearAll(); // on an empty database
    EXPECT_EQ(TableNames(), kAllTables);

    RecordRow pending = MakeRecord({});
    Db().InsertRecord(pending); // sign-out drops unsent rows too
    RecordEntryRow entry;
    Db().InsertEntry(entry);
    SaveOne(AmountBreakdown{});
    SaveOne(PeriodRecord{});
    SaveOne(MonthTotals{});
    SaveOne(CountSummary{});
    SaveOne(AmountPair{});
    SaveOne(AmountTripleA{});
    SaveOne(AmountTripleB{});
    SaveOne(AmountTripleC{});
    Db().SaveTexts({QStringLiteral("5")});
    SaveOne(LookupA{1, QStringLiteral("a")});
    SaveOne(UserAccount{});
    SaveOne(InfoRecord{});
    SaveOne(DualTextItem{});
    SaveOne(LinkedItem{});
    SaveOne(LinkTriple{});

    // Every table filled with user data is empty again, pending rows included.
    Db().ClearAll();

    EXPECT_EQ(CountOf<RecordRow>(), 0);
    EXPECT_EQ(CountOf<RecordEntryRow>(), 0);
    EXPECT_EQ(CountOf<AmountBreakdownRow>(), 0);
    EXPECT_EQ(CountOf<PeriodRecordRow>(), 0);
    EXPECT_EQ(CountOf<MonthTotalsRow>(), 0);
    EXPECT_EQ(CountOf<CountSummaryRow>(), 0);
    EXPECT_EQ(CountOf<AmountPairRow>(), 0);
    EXPECT_EQ(CountOf<AmountTripleARow>(), 0);
    EXPECT_EQ(CountOf<AmountTripleBRow>(), 0);
    EXPECT_EQ(CountOf<AmountTripleCRow>(), 0);

    // The pool (TextItemRow) and the reference lists each keep the one row saved above.
    EXPECT_EQ(CountOf<TextItemRow>(), 1);
    EXPECT_EQ(CountOf<LookupARow>(), 1);
    EXPECT_EQ(CountOf<UserAccountRow>(), 1);
    EXPECT_EQ(CountOf<InfoRecordRow>(), 1);
    EXPECT_EQ(CountOf<DualTextItemRow>(), 1);
    EXPECT_EQ(CountOf<LinkedItemRow>(), 1);
    EXPECT_EQ(CountOf<LinkTripleRow>(), 1);
}

TEST_F(LocalDatabaseTest, ResetTableRecreatesAMissingTableAndEmptiesAnExistingOne)
{
    // Drops the table behind the database's back, as if it had never been created.
    Db().Connection().Exec("DROP TABLE \"LookupARow\"");
    Db().ResetTable<LookupARow>();
    EXPECT_TRUE(TableNames().contains(QStringLiteral("LookupARow")));
    EXPECT_THAT(Db().GetLookup0Items(), IsEmpty());

    SaveOne(LookupA{1, QStringLiteral("a")});
    SaveOne(LookupA{2, QStringLiteral("b")});
    // The same call on an existing table with two rows empties it, and the save that follows shows
    // the table still works.
    Db().ResetTable<LookupARow>();
    EXPECT_THAT(Db().GetLookup0Items(), IsEmpty());
    SaveOne(LookupA{3, QStringLiteral("c")}); // usable again
    EXPECT_EQ(Db().GetLookup0Items().size(), 1);
}

// Bad input

TEST_F(LocalDatabaseTest, CorruptFileGivesAnErrorNamingTheFile)
{
    // The second case starts with the 16-byte SQLite header string, including its final NUL, so
    // the file looks like a database until its pages are read; 16 + 8176 makes it 8192 bytes, the
    // same size as the first.
    const struct { const char* name; QByteArray bytes; } cases[] = {
        {"random bytes", QByteArray(8192, '\x5a')},
        {"header then garbage", QByteArray("SQLite format 3\0", 16) + QByteArray(8176, '\xee')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes a file of its own next to the fixture's, so the fixture's database is
        // left alone.
        const QString path = m_dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".db3"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();

        // The constructor itself throws, and File() returns the path that was passed to it.
        const auto error = ErrorOf([&] { LocalDatabase db(path); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->File(), path);
        EXPECT_THAT(error->what(), HasSubstr(path.toStdString()));
    }
}

TEST_F(LocalDatabaseTest, TableFromAnOlderVersionGainsItsMissingColumnsOnOpen)
{
    // Closes the fixture's connection before the file is rewritten underneath it.
    m_db.reset();
    {
        RawConnection raw(Path());
        // Recreates LookupARow with only Id and Text plus one row, and AmountTripleARow without
        // several of its current columns but with an extra Text3, then stores one report row in
        // the old shape.
        ASSERT_EQ(raw.Exec("DROP TABLE \"LookupARow\";"
                           "CREATE TABLE \"LookupARow\" (\"Id\" INTEGER, \"Text\" TEXT);"
                           "INSERT INTO \"LookupARow\" VALUES (5, 'kept');"
                           "DROP TABLE \"AmountTripleARow\";"
                           "CREATE TABLE \"AmountTripleARow\" (\"Text1\" TEXT, \"Text3\" TEXT, \"Year\" INTEGER,"
                           " \"Month\" INTEGER, \"Amount1\" TEXT, \"LocalId\" INTEGER PRIMARY KEY AUTOINCREMENT);"
                           "INSERT INTO \"AmountTripleARow\" (\"Text1\", \"Year\", \"Month\", \"Amount1\")"
                           " VALUES ('U1', 2024, 1, '2.50');"),
                  SQLITE_OK);
    }
    Reopen();

    // Opening appends the missing columns after the ones already there, in the order shown.
    EXPECT_EQ(Db().Connection().Columns(QStringLiteral("LookupARow")),
              QStringList({"Id", "Text", "Number", "Flag", "SavedAt"}));
    const auto kept = Db().GetLookupItemById(5);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->Text, QStringLiteral("kept"));
    // The row written before the columns existed reads 0 in the added Number column.
    EXPECT_EQ(kept->Number, 0);
    SaveOne(LookupA{6, QStringLiteral("new"), 3, true});
    EXPECT_EQ(Db().GetLookupItemById(6)->Number, 3);

    // A report row of the older table reads back with the added amounts as zero; a column the
    // kind no longer has (Text3) stays in the file without getting in the way.
    SaveOne(AmountTripleA{QStringLiteral("U2"), QStringLiteral("Unit 2"), 2024, 1, Decimal(1), {}, {}});
    const auto amounts = Db().GetLevel1Amounts(2024, 1);
    ASSERT_EQ(amounts.size(), 2);
    EXPECT_EQ(amounts[0].Text1, QStringLiteral("U1"));
    // The amount stored as text "2.50" reads back keeping its two decimal places.
    EXPECT_EQ(amounts[0].Amount1.ToString(), QStringLiteral("2.50"));
    EXPECT_TRUE(amounts[0].Amount2.IsZero());
    EXPECT_EQ(amounts[1].Text2, QStringLiteral("Unit 2"));
}

TEST_F(LocalDatabaseTest, FileFromANewerVersionIsRefusedAndLeftAlone)
{
    m_db.reset();
    {
        RawConnection raw(Path());
        // A schema version higher than any this build writes, as a newer app would leave.
        ASSERT_EQ(raw.Exec("PRAGMA user_version = 99"), SQLITE_OK);
    }
    const auto error = ErrorOf([&] { LocalDatabase db(Path()); });
    ASSERT_TRUE(error);
    EXPECT_THAT(error->what(), HasSubstr(Path().toStdString()));
    EXPECT_THAT(error->what(), HasSubstr("newer version"));
    RawConnection raw(Path());
    // The refused open changed neither the version number nor any table.
    EXPECT_EQ(raw.Int("PRAGMA user_version"), 99);
    EXPECT_EQ(raw.Int("SELECT COUNT(*) FROM \"RecordRow\""), 0);
}

// Waits out the 3 s busy time-out.
TEST_F(LocalDatabaseTest, LockedFileGivesAnErrorNamingFileAndTable)
{
    RecordRow row = MakeRecord(QStringLiteral("1"));
    // The second connection takes an exclusive lock, so any write by the fixture's database waits
    // for the busy time-out and then fails.
    RawConnection other(Path());
    ASSERT_EQ(other.Exec("BEGIN EXCLUSIVE"), SQLITE_OK);

    // The error says which table the failed statement was writing to, as well as the file.
    const auto error = ErrorOf([&] { Db().InsertRecord(row); });
    ASSERT_TRUE(error);
    EXPECT_EQ(error->Table(), QStringLiteral("RecordRow"));
    EXPECT_THAT(error->what(), HasSubstr(Path().toStdString()));
    EXPECT_THAT(error->what(), HasSubstr("RecordRow"));

    ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
    // Once the lock is gone the same insert changes 1 row, and only one record exists, so the
    // failed attempt stored nothing.
    EXPECT_EQ(Db().InsertRecord(row), 1); // nothing left half-done
    EXPECT_EQ(Db().GetAllRecords().size(), 1);
}

TEST_F(LocalDatabaseTest, FailedReplaceLeavesTheOldRows)
{
    // Both old rows are stored outside any transaction, before the replace.
    QList<LookupA> old{{1, QStringLiteral("old1")}, {2, QStringLiteral("old2")}};
    Db().SaveList(old);

    // InTransaction rolls back when the callable throws and lets the same std::runtime_error
    // through, not a DatabaseError, so the clear and the new row are both undone.
    EXPECT_THROW(Db().InTransaction([&] {
        Db().ClearTable<LookupARow>();
        QList<LookupA> fresh{{3, QStringLiteral("new")}};
        Db().SaveList(fresh);
        throw std::runtime_error("download broke off");
    }),
                 std::runtime_error);
    // Both old rows are back, in the order they were saved.
    ASSERT_EQ(Db().GetLookup0Items().size(), 2);
    EXPECT_EQ(Db().GetLookup0Items()[0].Text, QStringLiteral("old1"));

    // The same clear-and-save without a throw commits, leaving only the new row.
    Db().InTransaction([&] {
        Db().ClearTable<LookupARow>();
        QList<LookupA> fresh{{3, QStringLiteral("new")}};
        Db().SaveList(fresh);
    });
    ASSERT_EQ(Db().GetLookup0Items().size(), 1);
    EXPECT_EQ(Db().GetLookup0Items()[0].Id, 3);
}

TEST_F(LocalDatabaseTest, StoredAmountThatIsNotADecimalIsRefusedNamingTableAndColumn)
{
    for (const char* text : {"12,50", "abc", "", "1.5.0"}) {
        SCOPED_TRACE(text);
        // Cleared each round, so the only row read is the one with this round's text.
        Db().ClearTable<AmountTripleARow>();
        // Raw SQL stores the text as it stands, bypassing Decimal; Amount2 and Amount3 get "0", so
        // only Amount1 can fail and the error must name it.
        auto stmt = Db().Connection().Prepare(
            "INSERT INTO \"AmountTripleARow\" (\"Year\", \"Month\", \"Amount1\", \"Amount2\", \"Amount3\")"
            " VALUES (2024, 1, ?, '0', '0')",
            {});
        stmt.Bind({QString::fromLatin1(text)});
        stmt.Execute();

        // The bad value is only found on reading, and the read throws instead of returning a row.
        const auto error = ErrorOf([&] { Db().GetLevel1Amounts(2024, 1); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->Table(), QStringLiteral("AmountTripleARow"));
        EXPECT_THAT(error->what(), HasSubstr(Path().toStdString()));
        EXPECT_THAT(error->what(), HasSubstr("Amount1"));
    }
}

// Saves

TEST_F(LocalDatabaseTest, SaveRecordsMarksThemUploadedAtNow)
{
    // Pinning the clock makes the upload and save times of the saved rows exactly predictable.
    Clock::SetFixedNow(At(2024, 2, 10, 12));
    Db().SaveRecords({MakeRecord(QStringLiteral("1")), MakeRecord(QStringLiteral("2"))});

    const auto rows = Db().GetAllRecords();
    ASSERT_EQ(rows.size(), 2);
    for (const RecordRow& row : rows) {
        EXPECT_TRUE(row.IsUploaded);
        EXPECT_EQ(row.UploadedAt, std::optional(At(2024, 2, 10, 12)));
        EXPECT_EQ(row.SavedAt, At(2024, 2, 10, 12));
    }
    EXPECT_THAT(Db().GetPendingRecords(), IsEmpty());
}

TEST_F(LocalDatabaseTest, DownloadNeitherReplacesNorDuplicatesPendingRows)
{
    // Both records are stored as uploaded.
    Db().SaveRecords({MakeRecord(QStringLiteral("100")), MakeRecord(QStringLiteral("200"))});
    RecordRow edited = *Db().GetRecordByNumberText(QStringLiteral("100"));
    edited.TextA = QStringLiteral("changed on the device");
    edited.IsUploaded = false;
    Db().UpdateRecord(edited);
    RecordRow local = MakeRecord({}, QStringLiteral("made on the device"));
    local.LocalNumber = 1;
    Db().InsertRecord(local);

    // The clear removes only uploaded rows: "200" goes, while the edited "100" and the device's
    // unnumbered row stay.
    Db().ClearUploadedRecords();
    EXPECT_THAT(Numbers(Db().GetAllRecords()), UnorderedElementsAre(QStringLiteral("100"), QString()));
    Db().SaveRecords({MakeRecord(QStringLiteral("100"), QStringLiteral("server copy")), MakeRecord(QStringLiteral("200")),
                      MakeRecord(QStringLiteral("300"))});

    // The new download adds "200" and "300" and leaves exactly one "100".
    EXPECT_THAT(Numbers(Db().GetAllRecords()),
                UnorderedElementsAre(QStringLiteral("100"), QString(), QStringLiteral("200"), QStringLiteral("300")));
    const auto kept = Db().GetRecordByNumberText(QStringLiteral("100"));
    // The device's edit was neither overwritten by the server copy nor marked uploaded.
    EXPECT_EQ(kept->TextA, QStringLiteral("changed on the device"));
    EXPECT_FALSE(kept->IsUploaded);
    EXPECT_EQ(Db().GetRecordByLocalNumber(1)->TextA, QStringLiteral("made on the device"));
    // The pending rows are the edited "100" and the row made on the device.
    EXPECT_EQ(Db().GetPendingRecords().size(), 2);
}

TEST_F(LocalDatabaseTest, EntriesClearOnlyUploadedOnesAndSavesMarkThemUploaded)
{
    // Pending by default, since IsUploaded is not set.
    RecordEntryRow pending;
    pending.RecordNumber = QStringLiteral("100");
    pending.Text = QStringLiteral("typed on the device");
    Db().InsertEntry(pending);
    // InsertEntry writes the new key back into the entry passed in.
    EXPECT_GT(pending.LocalId, 0);
    // Entries saved by SaveEntries sit next to the pending one under the same record number.
    Db().SaveEntries({Entry("100", "from server")});
    EXPECT_EQ(Db().GetEntriesByRecordNumber(QStringLiteral("100")).size(), 2);

    // Only the entry from the server goes; the one typed on the device is kept.
    Db().ClearUploadedEntries();
    const auto left = Db().GetAllEntries();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0].Text, QStringLiteral("typed on the device"));

    Db().SaveEntries({Entry("200", "x")});
    const auto saved = Db().GetFirstEntryByRecordNumber(QStringLiteral("200"));
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->IsUploaded);
    // Entry() sets no Flag, yet the saved row reads back with Flag set, along with IsUploaded.
    EXPECT_TRUE(saved->Flag);
}

TEST_F(LocalDatabaseTest, SaveTextsKeepsListOrder)
{
    // An empty list stores nothing and throws nothing.
    Db().SaveTexts({});
    EXPECT_THAT(Db().GetNumberPool(), IsEmpty());
    // Read back in the order given, not sorted as text or as numbers.
    Db().SaveTexts({QStringLiteral("30"), QStringLiteral("10"), QStringLiteral("20")});
    EXPECT_THAT(Texts(Db().GetNumberPool()), ElementsAre("30", "10", "20"));
}

TEST_F(LocalDatabaseTest, TrimmingSavesTrimTheirTextInTheStoreAndInTheReceivedList)
{
    // The cases: leading and trailing spaces and a tab are removed, an inner space is kept, spaces
    // alone become an empty but not null text, and a null stays null.
    const struct { QString sent; QString stored; } cases[] = {
        {QStringLiteral("  X1 \t"), QStringLiteral("X1")},
        {QStringLiteral("A B"), QStringLiteral("A B")},
        {QStringLiteral("   "), QStringLiteral("")},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent.toStdString());
        Db().ClearTable<DualTextItemRow>();
        Db().ClearTable<LinkedItemRow>();
        QList<DualTextItem> level1{{1, c.sent, QStringLiteral(" name ")}};
        QList<LinkedItem> level2{{2, 1, QStringLiteral(" code "), c.sent}};
        // SaveList trims the items in the list passed in as well as in the store, which the checks
        // on level1 and level2 below rely on.
        Db().SaveList(level1);
        Db().SaveList(level2);

        EXPECT_EQ(level1[0].Code, c.stored);
        EXPECT_EQ(level1[0].Code.isNull(), c.stored.isNull());
        EXPECT_EQ(level2[0].Name, c.stored);
        const auto units1 = Db().GetLevel1Units();
        const auto units2 = Db().GetLevel2Units();
        ASSERT_EQ(units1.size(), 1);
        ASSERT_EQ(units2.size(), 1);
        EXPECT_EQ(units1[0].Code, c.stored);
        EXPECT_EQ(units1[0].Code.isNull(), c.stored.isNull());
        EXPECT_EQ(units2[0].Name, c.stored);
        EXPECT_EQ(units2[0].Name.isNull(), c.stored.isNull());
        // Only the chosen text is trimmed.
        EXPECT_EQ(units1[0].Name, QStringLiteral(" name "));
        EXPECT_EQ(units2[0].Code, QStringLiteral(" code "));
    }
}

TEST_F(LocalDatabaseTest, SaveMonthTotalsInsertsOneRow)
{
    // Only the year, month and first amount are set; the rest keep their defaults.
    MonthTotals totals;
    totals.Year = 2024;
    totals.Month = 2;
    // Parse returns an optional, dereferenced here because the text is a valid amount.
    totals.Amount1 = *Decimal::Parse(std::string_view("1234.50"));
    // Returns the 1 row inserted.
    EXPECT_EQ(Db().SaveMonthTotals(totals), 1);
    const auto back = Db().GetMonthTotals(2024, 2);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Amount1.ToString(), QStringLiteral("1234.50"));
    // A month with no totals gives nullopt.
    EXPECT_EQ(Db().GetMonthTotals(2024, 3), std::nullopt);
}

// Main records

TEST_F(LocalDatabaseTest, RowsWithoutServerNumberAreUpdatedAndDeletedByTheirOwnKey)
{
    // An empty number and the no-number marker count as no server number, so these rows can only
    // be found by their RowId.
    RecordRow first = MakeRecord(QStringLiteral(""), QStringLiteral("first"));
    RecordRow second = MakeRecord(Formats::NoNumberMarker, QStringLiteral("second"));
    RecordRow third = MakeRecord(Formats::NoNumberMarker, QStringLiteral("third"));
    for (RecordRow* row : {&first, &second, &third})
        EXPECT_EQ(Db().InsertRecord(*row), 1);
    EXPECT_GT(first.RowId, 0);
    EXPECT_NE(first.RowId, second.RowId);

    first.TextA = QStringLiteral("changed");
    EXPECT_EQ(Db().UpdateRecord(first), 1);
    // Deleting by an empty, null or marker number matches none of the unnumbered rows.
    for (const QString& none : {QStringLiteral(""), QString(), Formats::NoNumberMarker})
        EXPECT_EQ(Db().DeleteRecordByNumber(none), 0) << none.toStdString();
    // A key of the marker deletes nothing either: all three rows are still there.
    Db().DeleteEachByKey({MakeRecord(Formats::NoNumberMarker)});
    EXPECT_EQ(Db().GetAllRecords().size(), 3);

    // Deleting by RowId removes only the second row, although the third has the same marker
    // number.
    EXPECT_EQ(Db().DeleteRecord(second), 1);
    const auto left = Db().GetAllRecords();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].RowId, first.RowId);
    EXPECT_EQ(left[0].TextA, QStringLiteral("changed"));
    EXPECT_EQ(left[1].TextA, QStringLiteral("third"));
}

TEST_F(LocalDatabaseTest, DeletesByServerNumber)
{
    // All three are saved as uploaded.
    Db().SaveRecords({MakeRecord(QStringLiteral("1")), MakeRecord(QStringLiteral("2")), MakeRecord(QStringLiteral("3"))});
    EXPECT_EQ(Db().DeleteRecordByNumber(QStringLiteral("2")), 1);
    // An empty list deletes nothing.
    Db().DeleteEachByKey({});
    // "3" is deleted; "9", which is not stored, is passed over without an error.
    Db().DeleteEachByKey({MakeRecord(QStringLiteral("3")), MakeRecord(QStringLiteral("9"))});
    EXPECT_THAT(Numbers(Db().GetAllRecords()), ElementsAre(QStringLiteral("1")));
}

TEST_F(LocalDatabaseTest, RecordsAreIndexedAlsoInAnOlderFile)
{
    // Index names join the table name and the covered columns with underscores.
    const QStringList indexes{QStringLiteral("RecordRow_IsUploaded_UploadedAt"), QStringLiteral("RecordRow_LocalNumber"),
                              QStringLiteral("RecordRow_Number"), QStringLiteral("RecordRow_UserId")};
    EXPECT_EQ(IndexNames("RecordRow"), indexes);
    // Five columns from four indexes, because RecordRow_IsUploaded_UploadedAt covers two.
    EXPECT_EQ(IndexedColumns("RecordRow"), (QStringList{QStringLiteral("IsUploaded"), QStringLiteral("LocalNumber"), QStringLiteral("Number"),
                                                        QStringLiteral("UploadedAt"), QStringLiteral("UserId")}));

    // An older file: neither number indexed, the pending rows by an index of their own.
    Db().Connection().Exec("DROP INDEX \"RecordRow_Number\"");
    // The three current indexes are dropped and the one-column index an older file had takes their
    // place.
    Db().Connection().Exec("DROP INDEX \"RecordRow_LocalNumber\"");
    Db().Connection().Exec("DROP INDEX \"RecordRow_IsUploaded_UploadedAt\"");
    Db().Connection().Exec("CREATE INDEX \"RecordRow_IsUploaded\" ON \"RecordRow\" (\"IsUploaded\")");
    Reopen();
    // The reopen recreates the three missing indexes and leaves the older one in place;
    // "RecordRow_IsUploaded" sorts first because it is a prefix of the next name.
    EXPECT_EQ(IndexNames("RecordRow"), QStringList{QStringLiteral("RecordRow_IsUploaded")} + indexes);
    // The latest upload (the record tabs' caption) is found by the new index, whatever the
    // store's size: nothing is sorted.
    for (const char* order : {"", " DESC"}) {
        // Both sort directions are checked, since the latest and the earliest upload read the
        // index in opposite directions.
        const QString plan = QueryPlan("SELECT * FROM \"RecordRow\" WHERE \"IsUploaded\" = 1 ORDER BY \"UploadedAt\"" + std::string(order)
                                       + " LIMIT 1");
        // The plan must use the two-column index and must not build a temporary B-tree, which
        // would mean sorting the matching rows.
        EXPECT_TRUE(plan.contains(QStringLiteral("RecordRow_IsUploaded_UploadedAt")) && !plan.contains(QStringLiteral("TEMP B-TREE")))
            << plan.toStdString();
    }
    // Resetting the table drops the older index, leaving exactly the four current ones.
    Db().ResetTable<RecordRow>();
    EXPECT_EQ(IndexNames("RecordRow"), indexes);
}

// The mark keeps every local number a form took, whatever happens to the rows afterwards.
TEST_F(LocalDatabaseTest, MaxLocalNumberIsTheLargerOfTheRowsAndTheMark)
{
    EXPECT_EQ(Db().GetMaxLocalNumber(), 0);
    // A local number of 0 among them does not change the maximum, which is 9.
    for (qint32 number : {0, 9, 4}) {
        RecordRow row = MakeRecord({});
        row.LocalNumber = number;
        Db().InsertRecord(row);
    }
    EXPECT_EQ(Db().GetMaxLocalNumber(), 9);
    EXPECT_EQ(Db().GetRecordByLocalNumber(4)->LocalNumber, 4);
    EXPECT_EQ(Db().GetRecordByLocalNumber(5), std::nullopt);

    // Returns the 1 mark row changed.
    EXPECT_EQ(Db().ApplyLocalNumber(12), 1); // a form took 12 and was closed unsaved
    EXPECT_EQ(Db().GetMaxLocalNumber(), 12);
    Db().ApplyLocalNumber(10); // never lowers
    EXPECT_EQ(Db().GetMaxLocalNumber(), 12);
    // The mark is kept in a single row, however often it is applied.
    EXPECT_EQ(CountOf<LocalNumberMarkRow>(), 1);

    // The mark is not user data: it survives ClearAll and the reopen, while the rows that held 9
    // are gone.
    Db().ClearAll(); // the rows go; so would a download's clear of uploaded ones
    Reopen();
    EXPECT_EQ(Db().GetMaxLocalNumber(), 12);

    RecordRow row = MakeRecord({});
    row.LocalNumber = 20;
    Db().InsertRecord(row);
    EXPECT_EQ(Db().GetMaxLocalNumber(), 20);
}

TEST_F(LocalDatabaseTest, RecordListsSplitByDateAndKeepTheSignedInUsersRows)
{
    // Kind 1 with a date belongs to the first tab, kind 2 with a date to the second, either kind
    // without a date to "other", kind 0 to none of them, and user 8's row to no list of kUser's.
    const struct { const char* number; qint32 kind; bool dated; qint32 user; } rows[] = {
        {"1", 1, true, kUser}, {"2", 1, false, kUser}, {"3", 2, true, kUser}, {"4", 2, false, kUser}, {"5", 1, true, 8},
        {"6", 0, true, kUser}, {"7", 1, true, kUser},
    };
    // Traced through the lists below: "1" and "7" go to kindOne, "3" to kindTwo, "2" and "4" to
    // other, "5" and "6" nowhere.
    for (const auto& r : rows) {
        RecordRow row = MakeRecord(QString::fromLatin1(r.number));
        row.ChoiceA = r.kind;
        row.UserId = r.user;
        if (r.dated)
            row.RecordDate2 = At(2024, 1, 5, 8);
        Db().InsertRecord(row);
    }
    // Sizes from an earlier read only give the lists room: too small, too large or none.
    for (const std::array<qsizetype, 3>& expected : {std::array<qsizetype, 3>{}, {1, 0, 1}, {500, 3, 0}}) {
        // The same three lists come back whichever of the three size hints is passed.
        const LocalDatabase::UserRecordLists lists = Db().GetUserRecordLists(expected);
        EXPECT_THAT(Numbers(lists.kindOne), ElementsAre(QStringLiteral("1"), QStringLiteral("7")));
        EXPECT_THAT(Numbers(lists.kindTwo), ElementsAre(QStringLiteral("3")));
        EXPECT_THAT(Numbers(lists.other), ElementsAre(QStringLiteral("2"), QStringLiteral("4"))); // "6": a kind of neither tab
    }
    // Default-constructed, then assigned from the read made as the other user.
    LocalDatabase::UserRecordLists lists;

    // As user 8, only row "5" is returned; it is dated and of kind 1, so it lands in kindOne.
    AppSettings::SetUserId(8);
    lists = Db().GetUserRecordLists();
    EXPECT_THAT(Numbers(lists.kindOne), ElementsAre(QStringLiteral("5")));
    EXPECT_THAT(lists.other, IsEmpty());
    AppSettings::SetUserId(kUser);
}

TEST_F(LocalDatabaseTest, EarliestAndLatestUploadedRecord)
{
    EXPECT_EQ(Db().GetEarliestUploadedRecord(), std::nullopt);
    EXPECT_EQ(Db().GetLatestUploadedRecord(), std::nullopt);

    // Its UploadedAt is older than any other, but the row is not uploaded, so neither read may
    // return it.
    RecordRow pending = MakeRecord(QStringLiteral("0"));
    pending.UploadedAt = At(2020, 1, 1, 0); // older, but not uploaded
    Db().InsertRecord(pending);
    // Saved in the order b, a, c with the clock at Feb 2, Feb 1 and Feb 3, so the earliest upload
    // is "a" by time although "b" was saved first.
    for (const auto& [number, when] : {std::pair{"b", At(2024, 2, 2, 10)}, std::pair{"a", At(2024, 2, 1, 10)},
                                       std::pair{"c", At(2024, 2, 3, 10)}}) {
        Clock::SetFixedNow(when);
        Db().SaveRecords({MakeRecord(QString::fromLatin1(number))});
    }
    // Each save stamps UploadedAt with the pinned time, which decides both answers.
    EXPECT_EQ(Db().GetEarliestUploadedRecord()->Number, QStringLiteral("a"));
    EXPECT_EQ(Db().GetLatestUploadedRecord()->Number, QStringLiteral("c"));
}

// Entries

TEST_F(LocalDatabaseTest, EntryGroupsInWindowTakeEachRecordsLatestEntry)
{
    // All the entry times are set as hours before this fixed now.
    const QDateTime now = At(2024, 2, 10, 12);
    Clock::SetFixedNow(now);
    const auto hoursAgo = [&](int hours) { return now.addSecs(-hours * 3600); };
    // Record A: latest entry inside the window, an older one outside. D: inside. B: latest too new.
    // C: too old. E: exactly on the bounds.
    const struct { const char* number; int hours; } entries[] = {
        {"A", 80}, {"D", 64}, {"B", 70}, {"A", 65}, {"B", 50}, {"C", 75}, {"E", 72}, {"F", 62},
    };
    // InsertEntry stores the CreatedAt given here, as the comparisons below show.
    for (const auto& e : entries) {
        RecordEntryRow row;
        row.RecordNumber = QString::fromLatin1(e.number);
        row.CreatedAt = hoursAgo(e.hours);
        Db().InsertEntry(row);
    }

    // Traced: A's latest entry (65 h) is inside the window and its 80 h entry is ignored; B's
    // latest (50 h) is too recent, so B is left out although its 70 h entry is inside; C (75 h) is
    // too old; D (64 h), E (72 h) and F (62 h) are inside.
    const auto groups = Db().GetEntryGroupsInWindow();
    ASSERT_EQ(groups.size(), 4);
    // The groups come back ordered by record number, each with its latest entry's time.
    const struct { const char* number; int hours; } expected[] = {{"A", 65}, {"D", 64}, {"E", 72}, {"F", 62}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(groups[i].RecordNumber, QString::fromLatin1(expected[i].number));
        EXPECT_EQ(groups[i].CreatedAt, hoursAgo(expected[i].hours));
        // A group row carries only the record number and the time: no key and a null text.
        EXPECT_EQ(groups[i].LocalId, 0);
        EXPECT_TRUE(groups[i].Text.isNull());
    }
}

TEST_F(LocalDatabaseTest, AfterEntriesSentOnlyThatRecordsEntriesCountAsUploaded)
{
    // Two entries of record "1" and one of "2", all under local number 3 and all pending.
    for (const char* number : {"1", "1", "2"}) {
        RecordEntryRow row;
        row.RecordNumber = QString::fromLatin1(number);
        row.RecordLocalNumber = 3;
        Db().InsertEntry(row);
    }
    EXPECT_EQ(Db().GetPendingEntries().size(), 3);
    EXPECT_EQ(Db().GetEntriesByRecordLocalNumber(3).size(), 3);

    // Marks as uploaded only the entries of record "1".
    Db().AfterEntriesSent(QStringLiteral("1"));
    const auto pending = Db().GetPendingEntries();
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].RecordNumber, QStringLiteral("2"));

    // Returns the 2 entries deleted; "2"'s entry is then the first found under local number 3.
    EXPECT_EQ(Db().DeleteEntriesOfRecord(QStringLiteral("1")), 2);
    EXPECT_EQ(Db().GetFirstEntryByRecordLocalNumber(3)->RecordNumber, QStringLiteral("2"));
    EXPECT_EQ(Db().GetFirstEntryByRecordNumber(QStringLiteral("1")), std::nullopt);
}

// Pool of reserved numbers

TEST_F(LocalDatabaseTest, PoolComparesNumbersExactlyAndHandsEachOutOnce)
{
    // An empty pool gives nullopt.
    EXPECT_EQ(Db().TakePoolNumber(), std::nullopt);
    // "0012" and "12" are stored as separate texts.
    Db().SaveTexts({QStringLiteral("0012"), QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("8")});

    // Matching is by exact text: removing "12" leaves "0012", and a second removal finds nothing
    // and returns 0.
    EXPECT_EQ(Db().RemovePoolNumber(QStringLiteral("12")), 1);
    EXPECT_THAT(Texts(Db().GetNumberPool()), ElementsAre("0012", "7", "8"));
    EXPECT_EQ(Db().RemovePoolNumber(QStringLiteral("12")), 0);

    // Numbers are handed out in the order they were stored, and each one leaves the pool as it is
    // taken.
    EXPECT_EQ(Db().TakePoolNumber(), std::optional(QStringLiteral("0012")));
    EXPECT_EQ(Db().TakePoolNumber(), std::optional(QStringLiteral("7")));
    EXPECT_THAT(Texts(Db().GetNumberPool()), ElementsAre("8"));
    // Passing the current pool empties it.
    Db().DeletePoolNumbers(Db().GetNumberPool());
    EXPECT_EQ(Db().TakePoolNumber(), std::nullopt);
}

TEST_F(LocalDatabaseTest, NumberingGivesThePoolNumberToTheRecordAndItsUnnumberedLocalEntries)
{
    // The record below takes "41", so "42" is the only one left.
    Db().SaveTexts({QStringLiteral("41"), QStringLiteral("42")});
    RecordRow record = MakeRecord({});
    record.LocalNumber = 5;
    Db().InsertRecord(record);
    struct Stored
    {
        const char* number;
        qint32 localNumber;
    };
    // Two waiting for a number, one already numbered, one of another record, two downloaded.
    const Stored stored[] = {{"0", 5}, {"", 5}, {"17", 5}, {"0", 6}, {"0", 0}, {"", 0}};
    // "0" and "" under local number 5 wait for a number; "17" is already numbered; local number 6
    // belongs to another record; local number 0 marks the downloaded ones.
    for (const Stored& s : stored) {
        RecordEntryRow entry;
        entry.RecordNumber = QString::fromLatin1(s.number);
        entry.RecordLocalNumber = s.localNumber;
        Db().InsertEntry(entry);
    }

    // Numbering sets the record's number, re-keys its waiting entries and takes the number out of
    // the pool.
    Db().NumberRecord(record, QStringLiteral("41"));
    EXPECT_EQ(Db().GetRecordByLocalNumber(5)->Number, QStringLiteral("41"));
    QStringList numbers;
    for (const RecordEntryRow& entry : Db().GetAllEntries())
        numbers << entry.RecordNumber;
    // Only the first two entries change; the rest keep their numbers, in store order.
    EXPECT_THAT(numbers, ElementsAre("41", "41", "17", "0", "0", ""));
    EXPECT_THAT(Texts(Db().GetNumberPool()), ElementsAre("42"));

    // A record downloaded without a number has no entries of its own.
    RecordRow downloaded = MakeRecord({});
    Db().InsertRecord(downloaded);
    // This record keeps the default local number, the same 0 as the downloaded entries, yet none
    // of them take "42"; the number still leaves the pool.
    Db().NumberRecord(downloaded, QStringLiteral("42"));
    EXPECT_EQ(Db().GetEntriesByRecordNumber(QStringLiteral("42")).size(), 0);
    EXPECT_THAT(Db().GetNumberPool(), IsEmpty());
}

// What a new form leaves when it closes unsaved, and what its save re-keys: the entries made
// under its local number that wait for a number and were not sent.
TEST_F(LocalDatabaseTest, PendingEntriesOfALocalNumberAreDeletedOrRekeyed)
{
    struct Stored
    {
        QString number;
        qint32 localNumber;
        bool uploaded;
    };
    // Under local number 5 there are three waiting, not sent entries ("0", empty and null), one
    // numbered "17" and one already sent; the last three belong to local numbers 6 and 0.
    const Stored stored[] = {{QStringLiteral("0"), 5, false}, {QStringLiteral(""), 5, false}, {QString(), 5, false},
                             {QStringLiteral("17"), 5, false}, {QStringLiteral("0"), 5, true},  {QStringLiteral("0"), 6, false},
                             {QStringLiteral("0"), 0, false},  {QStringLiteral(""), 0, false}};
    const auto fill = [&] {
        Db().ClearTable<RecordEntryRow>();
        for (const Stored& s : stored) {
            RecordEntryRow entry;
            entry.RecordNumber = s.number;
            entry.RecordLocalNumber = s.localNumber;
            entry.IsUploaded = s.uploaded;
            Db().InsertEntry(entry);
        }
    };
    // fill() stores the same eight entries each time, so this is also the state after fill().
    const QStringList untouched{"0/5", "/5", "none/5", "17/5", "0/5", "0/6", "0/0", "/0"};

    fill();
    // Re-keys exactly the three waiting, unsent entries of local number 5.
    EXPECT_EQ(Db().RekeyEntriesOfLocalNumber(5, QStringLiteral("41")), 3);
    EXPECT_EQ(EntryKeys(), QStringList({"41/5", "41/5", "41/5", "17/5", "0/5", "0/6", "0/0", "/0"}));

    fill();
    // Deletes the same three entries and keeps the other five.
    EXPECT_EQ(Db().DeletePendingEntriesOfLocalNumber(5), 3);
    EXPECT_EQ(EntryKeys(), QStringList({"17/5", "0/5", "0/6", "0/0", "/0"}));

    // Downloaded entries share local number 0; the empty text and the marker are no numbers.
    fill();
    EXPECT_EQ(Db().DeletePendingEntriesOfLocalNumber(0), 0);
    EXPECT_EQ(Db().RekeyEntriesOfLocalNumber(0, QStringLiteral("41")), 0);
    // Re-keying to the marker or to an empty text changes nothing, since neither is a number.
    EXPECT_EQ(Db().RekeyEntriesOfLocalNumber(5, Formats::NoNumberMarker), 0);
    EXPECT_EQ(Db().RekeyEntriesOfLocalNumber(5, QStringLiteral("")), 0);
    EXPECT_EQ(EntryKeys(), untouched);
}

TEST_F(LocalDatabaseTest, SavingANewRecordTakesItsPoolNumberAndGivesItToItsEntries)
{
    // "0042" keeps its leading zeros: the pool is compared as text.
    Db().SaveTexts({QStringLiteral("41"), QStringLiteral("0042")});
    for (qint32 local : {5, 6}) {
        RecordEntryRow entry;
        entry.RecordNumber = Formats::NoNumberMarker;
        entry.RecordLocalNumber = local;
        Db().InsertEntry(entry);
    }
    RecordRow row = MakeRecord({}, QStringLiteral("new"));
    row.LocalNumber = 5;

    // Traced: the row is inserted with "0042", that number leaves the pool, the entry under local
    // number 5 is re-keyed to it, and the entry under 6 is not.
    Db().SaveNewRecord(row, QStringLiteral("0042"));
    EXPECT_GT(row.RowId, 0);
    EXPECT_EQ(row.Number, QStringLiteral("0042"));
    const auto stored = Db().GetRecordByNumberText(QStringLiteral("0042"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->RowId, row.RowId);
    EXPECT_EQ(stored->TextA, QStringLiteral("new"));
    EXPECT_FALSE(stored->IsUploaded);
    // The pool keeps "41", which the save was not given.
    EXPECT_THAT(Texts(Db().GetNumberPool()), ElementsAre("41"));
    // The entry stored with the marker under local number 6 reads "0/6".
    EXPECT_EQ(EntryKeys(), QStringList({"0042/5", "0/6"}));

    // Without a pool number the row keeps none; pool and entries stay as they are.
    RecordRow unnumbered = MakeRecord({});
    unnumbered.LocalNumber = 6;
    // With a null pool number the row is still inserted, without a number.
    Db().SaveNewRecord(unnumbered, QString());
    EXPECT_GT(unnumbered.RowId, row.RowId);
    EXPECT_TRUE(Db().GetRecordByLocalNumber(6)->Number.isNull());
    EXPECT_THAT(Texts(Db().GetNumberPool()), ElementsAre("41"));
    EXPECT_EQ(EntryKeys(), QStringList({"0042/5", "0/6"}));
}

// A shown pool number that another record took meanwhile gives way to the pool's next one, or
// to none once the pool is empty; the row's waiting entries follow the number it got.
TEST_F(LocalDatabaseTest, ANewRecordWhosePoolNumberWasTakenTakesTheNextOrNone)
{
    // "99" is never in the pool, so each save below has to fall back on the pool's next number.
    Db().SaveTexts({QStringLiteral("41"), QStringLiteral("43")});
    // Traced: local 5 takes "41", local 6 takes "43", and local 7 finds the pool empty and stays
    // unnumbered, with its entry still waiting.
    const struct
    {
        qint32 local;
        const char* expected; // nullptr: unnumbered
        std::vector<const char*> poolAfter;
    } cases[] = {{5, "41", {"43"}}, {6, "43", {}}, {7, nullptr, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local);
        RecordEntryRow entry;
        entry.RecordNumber = Formats::NoNumberMarker;
        entry.RecordLocalNumber = c.local;
        Db().InsertEntry(entry);
        RecordRow row = MakeRecord({});
        row.LocalNumber = c.local;
        // The caller's row gets the number actually used, not the "99" passed in.
        Db().SaveNewRecord(row, QStringLiteral("99"));
        const auto stored = Db().GetRecordByLocalNumber(c.local);
        ASSERT_TRUE(stored);
        QStringList pool = Texts(Db().GetNumberPool());
        EXPECT_EQ(pool, QStringList(c.poolAfter.begin(), c.poolAfter.end()));
        if (c.expected) {
            EXPECT_EQ(row.Number, QLatin1String(c.expected));
            EXPECT_EQ(stored->Number, QLatin1String(c.expected));
            EXPECT_TRUE(EntryKeys().contains(QStringLiteral("%1/%2").arg(QLatin1String(c.expected)).arg(c.local)));
        } else {
            EXPECT_TRUE(row.Number.isNull());
            EXPECT_TRUE(stored->Number.isNull());
            // Left unnumbered, the entry keeps the marker, which reads "0" here.
            EXPECT_TRUE(EntryKeys().contains(QStringLiteral("0/%1").arg(c.local)));
        }
    }
}

// A store left by an app that ended while a new form was open: its entries wait without a
// number under a local number no record has; they go, every other entry stays.
TEST_F(LocalDatabaseTest, StartDeletesTheWaitingEntriesOfAFormThatNeverSaved)
{
    // Local number 5 belongs to a stored record, so its waiting entry is not an orphan.
    RecordRow saved = MakeRecord({});
    saved.LocalNumber = 5;
    Db().InsertRecord(saved);
    // Stores one entry with the given number, local number and sent flag.
    const auto insert = [&](const QString& number, qint32 local, bool uploaded) {
        RecordEntryRow entry;
        entry.RecordNumber = number;
        entry.RecordLocalNumber = local;
        entry.IsUploaded = uploaded;
        Db().InsertEntry(entry);
    };
    insert(Formats::NoNumberMarker, 5, false);  // its record is stored: stays
    insert(Formats::NoNumberMarker, 9, false);  // the unsaved form's: goes
    insert(QString(), 9, false);                // the same, without the marker: goes
    insert(QStringLiteral("100001"), 9, false); // numbered: stays
    insert(QStringLiteral("100002"), 0, true);  // downloaded: stays

    // Returns the 2 entries deleted; of the three left, two are still pending.
    EXPECT_EQ(Db().DeleteOrphanedWaitingEntries(), 2);
    EXPECT_EQ(EntryKeys(), QStringList({"0/5", "100001/9", "100002/0"}));
    EXPECT_EQ(Db().CountPendingEntries(), 2);
}

// Nothing lands unless all of it does; the caller's row stays unsaved.
TEST_F(LocalDatabaseTest, AFailedNewRecordSaveStoresNothing)
{
    // Each case makes a different step of the save fail, so a rollback of every step is needed for
    // the checks below.
    const struct
    {
        const char* name;
        const char* trigger; // makes one step of the save fail
        const char* poolNumber;
    } cases[] = {
        {"insert refused", "CREATE TRIGGER refuse BEFORE INSERT ON \"RecordRow\" BEGIN SELECT RAISE(ABORT, 'refused'); END", "41"},
        {"re-keying refused", "CREATE TRIGGER refuse BEFORE UPDATE ON \"RecordEntryRow\" BEGIN SELECT RAISE(ABORT, 'refused'); END", "41"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous round's trigger before the pool and the entries are set up again.
        Db().Connection().Exec("DROP TRIGGER IF EXISTS refuse");
        Db().DeletePoolNumbers(Db().GetNumberPool());
        Db().ClearTable<RecordEntryRow>();
        Db().SaveTexts({QStringLiteral("41")});
        RecordEntryRow entry;
        entry.RecordNumber = Formats::NoNumberMarker;
        entry.RecordLocalNumber = 5;
        Db().InsertEntry(entry);
        if (c.trigger)
            Db().Connection().Exec(c.trigger);
        RecordRow row = MakeRecord({});
        row.LocalNumber = 5;

        // The save is given "41", which is in the pool.
        const auto error = ErrorOf([&] { Db().SaveNewRecord(row, QString::fromLatin1(c.poolNumber)); });
        ASSERT_TRUE(error);
        EXPECT_THAT(error->what(), HasSubstr(Path().toStdString()));
        // On failure the caller's row keeps RowId 0 and a null number.
        EXPECT_EQ(row.RowId, 0);
        EXPECT_TRUE(row.Number.isNull());
        EXPECT_THAT(Db().GetAllRecords(), IsEmpty());
        // The pool keeps "41" and the entry keeps its marker under local number 5.
        EXPECT_THAT(Texts(Db().GetNumberPool()), ElementsAre("41"));
        EXPECT_EQ(EntryKeys(), QStringList({"0/5"}));
    }
}

TEST_F(LocalDatabaseTest, FailedNumberingKeepsTheNumberInThePool)
{
    // "41" is the only number in the pool.
    Db().SaveTexts({QStringLiteral("41")});
    RecordRow record = MakeRecord({});
    record.LocalNumber = 5;
    Db().InsertRecord(record);
    RecordEntryRow entry;
    entry.RecordLocalNumber = 5;
    Db().InsertEntry(entry);
    // The trigger makes the entry re-keying step fail, after the record itself could have been
    // numbered.
    Db().Connection().Exec("CREATE TRIGGER refuse BEFORE UPDATE ON \"RecordEntryRow\" BEGIN SELECT RAISE(ABORT, 'refused'); END");

    EXPECT_THROW(Db().NumberRecord(record, QStringLiteral("41")), DatabaseError);
    // isEmpty holds for null and empty alike; the record's number and the pool are both as they
    // were before the call.
    EXPECT_TRUE(Db().GetRecordByLocalNumber(5)->Number.isEmpty());
    EXPECT_THAT(Texts(Db().GetNumberPool()), ElementsAre("41"));
}

TEST_F(LocalDatabaseTest, ConcurrentTakesNeverShareANumber)
{
    // 200 distinct numbers, "1000" to "1199".
    QStringList numbers;
    for (int i = 0; i < 200; ++i)
        numbers << QString::number(1000 + i);
    Db().SaveTexts(numbers);

    // Four threads share one LocalDatabase and each drains the pool into its own vector until a
    // take returns nullopt.
    std::vector<std::vector<QString>> taken(4);
    std::vector<std::thread> threads;
    for (auto& mine : taken) {
        // Each thread writes only to its own vector, so only the pool itself is shared between
        // them.
        threads.emplace_back([&] {
            while (auto number = Db().TakePoolNumber())
                mine.push_back(*number);
        });
    }
    for (auto& thread : threads)
        thread.join();

    std::set<QString> distinct;
    size_t total = 0;
    for (const auto& mine : taken) {
        total += mine.size();
        distinct.insert(mine.begin(), mine.end());
    }
    // 200 taken and 200 distinct: no number was handed out twice and none was lost.
    EXPECT_EQ(total, 200u);
    EXPECT_EQ(distinct.size(), 200u);
    EXPECT_THAT(Db().GetNumberPool(), IsEmpty());
}

// Reference lists

TEST_F(LocalDatabaseTest, ReferenceReadsFindByIdTextParentAndFlag)
{
    // Each save below fills a different table, so they do not affect one another.
    QList<LookupA> lookups{{1, QStringLiteral("one")}, {2, QStringLiteral("two")}};
    Db().SaveList(lookups);
    QList<LinkTriple> links{{10, 1, 0}, {11, 2, 0}, {12, 1, 0}};
    Db().SaveList(links);
    QList<LookupG> codes{{1, QStringLiteral("x"), true}, {2, QStringLiteral("y"), false}};
    Db().SaveList(codes);
    QList<InfoRecord> infos(1);
    infos[0].Id = 42;
    infos[0].Code = QStringLiteral("I-42");
    Db().SaveList(infos);

    EXPECT_EQ(Db().GetLookupItemById(2)->Text, QStringLiteral("two"));
    EXPECT_EQ(Db().GetLookupItemById(3), std::nullopt);
    EXPECT_EQ(Db().GetLookupItemByText(QStringLiteral("one"))->Id, 1);
    // Text lookup is case-sensitive: "ONE" does not find "one".
    EXPECT_EQ(Db().GetLookupItemByText(QStringLiteral("ONE")), std::nullopt);
    // The children of item 1 are the links whose second field is 1, ids 10 and 12, in the order
    // saved.
    const auto children = Db().GetChildLookupItems(1);
    ASSERT_EQ(children.size(), 2);
    EXPECT_EQ(children[0].Id1, 10);
    EXPECT_EQ(children[1].Id1, 12);
    EXPECT_EQ(Db().GetCodeItemById(2)->Text, QStringLiteral("y"));
    // Only the code item saved with its flag set, id 1, comes back.
    ASSERT_EQ(Db().GetFlaggedRows().size(), 1);
    EXPECT_EQ(Db().GetFlaggedRows()[0].Id, 1);
    EXPECT_EQ(Db().GetInfoRecordById(42)->Code, QStringLiteral("I-42"));
    EXPECT_EQ(Db().GetInfoRecordById(43), std::nullopt);
}

TEST_F(LocalDatabaseTest, PeriodRecordsByKeyAndLatestSavedAt)
{
    // No period record is stored yet, so there is no latest save time.
    EXPECT_EQ(Db().GetLatestPeriodRecordSavedAt(), std::nullopt);
    for (const auto& [key, when] : {std::pair{"k1", At(2024, 2, 2, 10)}, std::pair{"k2", At(2024, 2, 3, 10)},
                                    std::pair{"k3", At(2024, 2, 1, 10)}}) {
        Clock::SetFixedNow(when);
        PeriodRecord record;
        record.Key = QString::fromLatin1(key);
        SaveOne(record);
    }
    // The latest save time is k2's, Feb 3, although k3 was saved last with an earlier pinned time.
    EXPECT_EQ(Db().GetLatestPeriodRecordSavedAt(), std::optional(At(2024, 2, 3, 10)));
    EXPECT_EQ(Db().GetPeriodRecordByKey(QStringLiteral("k3"))->SavedAt, At(2024, 2, 1, 10));
    EXPECT_EQ(Db().GetPeriodRecordByKey(QStringLiteral("k9")), std::nullopt);
    EXPECT_EQ(Db().GetPeriodRecords().size(), 3);
}

} // namespace
