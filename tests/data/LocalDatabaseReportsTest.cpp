/*
 * Tests LocalDatabase's report queries against a fresh database file in a temporary folder for
 * each test. The cases cover the clears by period and code, count summaries grouped at three
 * levels, merged breakdown rows and their filters, amount lists and unit lookups. Save fixes Clock
 * while rows are saved, so their saved-at times are known, and SeedClearAndList empties a table,
 * seeds six labelled rows, runs a clear and returns the labels left in table order. Row helpers
 * build each record from short texts, with a null pointer standing for a none text.
 */
#include "data/Formats.h"
#include "DataTestValues.h"
#include "data/LocalDatabase.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

QDateTime At(int day, int hour)
{
    // Every time built here falls in March 2024, the period most rows below are saved under.
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0));
}

QString T(const char* text)
{
    // A null pointer gives a null QString, so a none code stays apart from the empty one.
    return text ? QString::fromUtf8(text) : QString();
}

class LocalDatabaseReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_db = std::make_unique<LocalDatabase>(m_dir.filePath(QStringLiteral("reports.db3")));
    }
    // Any fixed time left by a test is released, so later tests read the running clock.
    void TearDown() override { Clock::SetFixedNow({}); }

    LocalDatabase& Db() { return *m_db; }
    // Saves each item with its own saved-at time when one is given.
    template <class Kind>
    void Save(QList<Kind> items, const QDateTime& savedAt = {})
    {
        // With the default savedAt this passes an empty date-time, which leaves no time fixed
        // while saving.
        Clock::SetFixedNow(savedAt);
        m_db->SaveList(items);
        Clock::SetFixedNow({});
    }

    QTemporaryDir m_dir;
    std::unique_ptr<LocalDatabase> m_db;
};

// Period clears. Every report kind is seeded with the same rows, each labelled in a text the
// clear never tests; a case lists the labels that are left.

struct Seed
{
    // label goes into a text field the clears never test, so it names the row without affecting
    // which rows match.
    const char* label;
    qint32 year;
    qint32 month;
    const char* code;
};

// r1, r2, r5 and r6 share 2023/5 and differ only in code: upper case, another code, lower case and
// none. r3 is another month of 2023, and r4 is another year.
const Seed kSeeds[] = {
    {"r1", 2023, 5, "A"}, {"r2", 2023, 5, "B"}, {"r3", 2023, 6, "A"},
    {"r4", 2024, 5, "A"}, {"r5", 2023, 5, "a"}, {"r6", 2023, 5, nullptr},
};

template <class Row, class Kind>
QStringList SeedClearAndList(LocalDatabase& db, QString Kind::*code, QString Kind::*label, const std::function<void()>& clear)
{
    // The table is emptied first, because one test calls this again and again on the same
    // database.
    db.ClearTable<Row>();
    QList<Kind> items;
    for (const Seed& seed : kSeeds) {
        Kind item;
        item.Year = seed.year;
        item.Month = seed.month;
        // Member pointers choose which text field of the saved kind holds the code and which holds
        // the label.
        item.*code = T(seed.code);
        item.*label = T(seed.label);
        items << item;
    }
    db.SaveList(items);
    clear();
    QStringList left;
    // The expected lists are written in seed order, so this relies on GetAll returning rows in the
    // order they were saved.
    for (const Row& row : db.GetAll<Row>())
        left << row.*label;
    return left;
}

using CodeClear = std::function<QStringList(LocalDatabase&, qint32, qint32, const QString&)>;

template <class Row, class Kind>
CodeClear MakeCodeClear(void (LocalDatabase::*clear)(qint32, qint32, const QString&), QString Kind::*code,
                        QString Kind::*label)
{
    // Turns each clear method, with its code and label fields, into one callable shape, so the
    // same cases can run against every table; the inner lambda takes references because it runs
    // before this call returns.
    return [=](LocalDatabase& db, qint32 year, qint32 month, const QString& text) {
        return SeedClearAndList<Row>(db, code, label, [&] { (db.*clear)(year, month, text); });
    };
}

TEST_F(LocalDatabaseReportsTest, PeriodAndCodeClearsFollowMonthAndAllCodesText)
{
    const struct { const char* name; CodeClear clear; } clears[] = {
        {"count summaries by level 1",
         MakeCodeClear<CountSummaryRow>(&LocalDatabase::ClearCountSummariesByLevel1, &CountSummary::Level1Code, &CountSummary::Text1)},
        {"count summaries by level 2",
         MakeCodeClear<CountSummaryRow>(&LocalDatabase::ClearCountSummariesByLevel2, &CountSummary::Level2Code, &CountSummary::Text1)},
        {"level-2 amounts", MakeCodeClear<AmountTripleBRow>(&LocalDatabase::ClearLevel2Amounts, &AmountTripleB::Text1, &AmountTripleB::Text3)},
        {"level-3 amounts", MakeCodeClear<AmountTripleCRow>(&LocalDatabase::ClearLevel3Amounts, &AmountTripleC::Text1, &AmountTripleC::Text3)},
        {"level-4 amounts", MakeCodeClear<AmountPairRow>(&LocalDatabase::ClearLevel4Amounts, &AmountPair::Text1, &AmountPair::Text3)},
    };
    // "ALL" matches every code and month 0 the whole year; so (2023, 5, "A") removes only r1, and
    // (2023, 0, "A") removes r1 and r3. "all" and "a" are plain codes, and a none code removes
    // only r6.
    const struct { qint32 year; qint32 month; const char* code; std::vector<const char*> left; } cases[] = {
        {2023, 5, "ALL", {"r3", "r4"}},                   // the month, every code
        {2023, 5, "A", {"r2", "r3", "r4", "r5", "r6"}},   // the month and code
        {2023, 0, "ALL", {"r4"}},                         // the year, every code
        {2023, 0, "A", {"r2", "r4", "r5", "r6"}},         // the year and code
        {2023, 5, "all", {"r1", "r2", "r3", "r4", "r5", "r6"}}, // letter case makes it a code
        {2023, 5, "a", {"r1", "r2", "r3", "r4", "r6"}},
        {2023, 5, nullptr, {"r1", "r2", "r3", "r4", "r5"}}, // none is a code of its own
        {2022, 0, "ALL", {"r1", "r2", "r3", "r4", "r5", "r6"}},
    };
    for (const auto& clear : clears) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << clear.name << ": " << c.year << "/" << c.month << " "
                                              << (c.code ? c.code : "<none>"));
            QStringList expected;
            for (const char* label : c.left)
                expected << T(label);
            EXPECT_EQ(clear.clear(Db(), c.year, c.month, T(c.code)), expected);
        }
    }
}

TEST_F(LocalDatabaseReportsTest, PeriodClearsWithoutCode)
{
    const struct { const char* name; qint32 year; qint32 month; std::vector<const char*> left; } cases[] = {
        {"month", 2023, 5, {"r3", "r4"}},
        {"year", 2023, 0, {"r4"}},
        {"year 0 with month 0 empties the count summaries", 0, 0, {}},
        {"negative year with month 0 too", -1, 0, {}},
        {"year 0 with a month is a period", 0, 5, {"r1", "r2", "r3", "r4", "r5", "r6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList expected;
        for (const char* label : c.left)
            expected << T(label);
        EXPECT_EQ(SeedClearAndList<CountSummaryRow>(Db(), &CountSummary::Level1Code, &CountSummary::Text1,
                                                    [&] { Db().ClearCountSummaries(c.year, c.month); }),
                  expected);
    }
    // The level-1 amounts have no whole-table case: year 0 is just a year without rows.
    EXPECT_EQ(SeedClearAndList<AmountTripleARow>(Db(), &AmountTripleA::Text1, &AmountTripleA::Text2,
                                                 [&] { Db().ClearLevel1Amounts(0, 0); })
                  .size(),
              6);
    EXPECT_EQ(SeedClearAndList<AmountTripleARow>(Db(), &AmountTripleA::Text1, &AmountTripleA::Text2,
                                                 [&] { Db().ClearLevel1Amounts(2023, 0); }),
              QStringList{T("r4")});
}

// Count-summary groupings

CountSummary Count(const char* level1, const char* level2, qint32 level3Id, qint32 kind, qint32 count,
                   qint32 year = 2024, qint32 month = 3)
{
    CountSummary row;
    row.Year = year;
    row.Month = month;
    row.Level1Code = T(level1);
    row.Level2Code = T(level2);
    // A none level-2 code gives a none level-2 name; the level-3 name is always built from the id.
    row.Level2Name = level2 ? T(level2) + QStringLiteral(" name") : QString();
    row.Level3Id = level3Id;
    row.Level3Name = QStringLiteral("account %1").arg(level3Id);
    row.Kind = kind;
    row.Count = count;
    return row;
}

// One grouped row as the tests compare it: the unit label, the total count and the counts of kind
// 1 and kind 2. The default equality and the stream output let gmock match and print it.
struct Summary
{
    QString unit;
    qint32 count, kind1, kind2;
    bool operator==(const Summary&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Summary& s)
    {
        return os << s.unit.toStdString() << ": " << s.count << " (" << s.kind1 << "/" << s.kind2 << ")";
    }
};

// The unit function picks which field labels each row, since each grouping level fills a different
// one.
std::vector<Summary> Summaries(const QList<CountSummaryRow>& rows, const std::function<QString(const CountSummaryRow&)>& unit)
{
    std::vector<Summary> result;
    for (const CountSummaryRow& row : rows)
        result.push_back({unit(row), row.Count, row.CountKind1, row.CountKind2});
    return result;
}

TEST_F(LocalDatabaseReportsTest, Level3CountSummaryWorkedExample)
{
    Save<CountSummary>({Count("U1", "L2", 7, 1, 100, 2024, 2)}, At(1, 8)); // first row of the table, another period
    Save<CountSummary>({Count("U1", "L2", 7, 1, 3), Count("U1", "L2", 8, 2, 2), Count("U1", "L2", 7, 1, 4),
                        Count("U1", "L9", 7, 2, 50), Count("U1", "L2", 7, 2, 5), Count("U1", nullptr, 8, 1, 60)},
                       At(5, 8));

    // In March 2024 with level-2 code L2, account 7 has 3 and 4 of kind 1 and 5 of kind 2, a total
    // of 12 (7/5), and account 8 has 2 of kind 2. The L9 row, the none-code row and the February
    // row are left out, and the smaller total comes first.
    const auto rows = Db().BuildLevel3CountSummaries(2024, 3, QStringLiteral("L2"));
    EXPECT_THAT(Summaries(rows, [](const CountSummaryRow& r) { return QString::number(r.ItemId); }),
                ElementsAre(Summary{"8", 2, 0, 2}, Summary{"7", 12, 7, 5}));
    ASSERT_EQ(rows.size(), 2);
    for (const CountSummaryRow& row : rows) {
        // A level-3 grouping carries its account in ItemId and leaves Level3Id, Level1Code and
        // Level2Name unset, but keeps the asked level-2 code.
        EXPECT_EQ(row.Level3Id, 0);
        EXPECT_EQ(row.Year, 2024);
        EXPECT_EQ(row.Month, 3);
        EXPECT_EQ(row.Level2Code, QStringLiteral("L2"));
        EXPECT_TRUE(row.Level1Code.isNull());
        EXPECT_TRUE(row.Level2Name.isNull());
        EXPECT_EQ(row.SavedAt, At(5, 8)); // the period's first row, not the table's
    }
    EXPECT_EQ(rows[0].Level3Name, QStringLiteral("account 8"));
    // Kind here is that of each group's first row: 2 for account 8 and 1 for account 7.
    EXPECT_EQ(rows[0].Kind, 2);
    EXPECT_EQ(rows[1].Kind, 1);

    // A none level-2 code selects only the rows saved without one: account 8's 60 of kind 1.
    EXPECT_THAT(Summaries(Db().BuildLevel3CountSummaries(2024, 3, QString()),
                          [](const CountSummaryRow& r) { return QString::number(r.ItemId); }),
                ElementsAre(Summary{"8", 60, 60, 0}));
}

TEST_F(LocalDatabaseReportsTest, Level1And2CountSummariesMergeKindsAndKeepTiesInTableOrder)
{
    Save<CountSummary>({
        Count("U1", "A", 1, 1, 2),
        Count("U2", "C", 2, 2, 6),
        Count("U1", "B", 3, 3, 3), // a kind other than 1 and 2 adds to the total only
        Count("U3", "D", 4, 1, 1),
        Count("U1", "A", 5, 2, 1),
        Count("U1", "A", 6, 1, 9, 2024, 4),
    });

    // In March, U3 totals 1 (1/0), U1 totals 2 + 3 + 1 = 6 (2/1, the kind-3 row counting in the
    // total only) and U2 totals 6 (0/6). Ascending totals put U3 first, and the tie keeps U1
    // before U2 because U1's first row was saved earlier.
    EXPECT_THAT(Summaries(Db().BuildLevel1CountSummaries(2024, 3), [](const CountSummaryRow& r) { return r.Level1Code; }),
                ElementsAre(Summary{"U3", 1, 1, 0}, Summary{"U1", 6, 2, 1}, Summary{"U2", 6, 0, 6}));

    const auto level2 = Db().BuildLevel2CountSummaries(2024, 3, QStringLiteral("U1"));
    EXPECT_THAT(Summaries(level2, [](const CountSummaryRow& r) { return r.Level2Code; }),
                ElementsAre(Summary{"A", 3, 2, 1}, Summary{"B", 3, 0, 0}));
    ASSERT_EQ(level2.size(), 2);
    EXPECT_EQ(level2[0].Level1Code, QStringLiteral("U1"));
    EXPECT_EQ(level2[0].Level2Name, QStringLiteral("A name"));
    EXPECT_EQ(level2[0].ItemId, 0);
    // Codes match with letter case, so "u1" finds no rows.
    EXPECT_THAT(Db().BuildLevel2CountSummaries(2024, 3, QStringLiteral("u1")), IsEmpty());
}

TEST_F(LocalDatabaseReportsTest, CountSummaryGroupingsOfAnEmptyPeriodOrTable)
{
    EXPECT_THAT(Db().BuildLevel1CountSummaries(2024, 3), IsEmpty());
    EXPECT_THAT(Db().BuildLevel2CountSummaries(2024, 3, QStringLiteral("U1")), IsEmpty());
    EXPECT_THAT(Db().BuildLevel3CountSummaries(2024, 3, QStringLiteral("L2")), IsEmpty());
    Save<CountSummary>({Count("U1", "L2", 7, 1, 3)});
    EXPECT_THAT(Db().BuildLevel1CountSummaries(2024, 4), IsEmpty());
}

TEST_F(LocalDatabaseReportsTest, CountSumBeyond32BitsIsAnError)
{
    constexpr qint32 max = std::numeric_limits<qint32>::max();
    Save<CountSummary>({Count("U1", "L2", 7, 1, max - 1), Count("U1", "L2", 7, 1, 1)});
    // max - 1 plus 1 is exactly the largest 32-bit count and still fits.
    EXPECT_EQ(Db().BuildLevel1CountSummaries(2024, 3).at(0).Count, max);

    Save<CountSummary>({Count("U1", "L2", 7, 2, 1)});
    // One more row takes the sum past 32 bits, and both the level-1 and the level-3 grouping throw
    // std::overflow_error.
    EXPECT_THROW(Db().BuildLevel1CountSummaries(2024, 3), std::overflow_error);
    EXPECT_THROW(Db().BuildLevel3CountSummaries(2024, 3, QStringLiteral("L2")), std::overflow_error);
    // After the error the same database still answers queries and still holds all three saved
    // rows.
    EXPECT_EQ(Db().GetCountSummaries(2024, 3).size(), 3); // the connection is still usable
}

TEST_F(LocalDatabaseReportsTest, StoredCountSummariesByPeriodAndSharedRows)
{
    Save<CountSummary>({Count("U1", "A", 1, 1, 2), Count("U1", "A", 2, 1, 3, 2024, 4), Count("U2", "B", 1, 2, 4)});
    const auto march = Db().GetCountSummaries(2024, 3);
    ASSERT_EQ(march.size(), 2);
    EXPECT_EQ(march[0].Count, 2);
    EXPECT_EQ(march[1].Count, 4);
    // Id 1 matches two of the three saved rows, and id 9 matches none.
    EXPECT_EQ(Db().GetSharedReportRows(1).size(), 2);
    EXPECT_THAT(Db().GetSharedReportRows(9), IsEmpty());
}

// Breakdowns

AmountBreakdown Breakdown(qint32 level1, qint32 level2, qint32 level3, const char* total, const char* amount1 = "0")
{
    // The three level ids go into Id2, Id3 and Id4, each text is derived from its id, Amount7
    // holds the total the queries order by, and Amount9 is 1 per row, so a merged row's Amount9
    // counts its rows.
    AmountBreakdown row;
    row.Text1 = QStringLiteral("t1-%1").arg(level3);
    row.Id2 = level1;
    row.Text2 = QStringLiteral("unit1-%1").arg(level1);
    row.Id3 = level2;
    row.Text3 = QStringLiteral("unit2-%1").arg(level2);
    row.Id4 = level3;
    row.Text4 = QStringLiteral("account-%1").arg(level3);
    row.Id5 = 99;
    row.Text5 = QStringLiteral("t5");
    row.Amount1 = D(amount1);
    row.Amount7 = D(total);
    row.Amount9 = D("1");
    return row;
}

std::vector<std::string> Totals(const QList<AmountBreakdownRow>& rows)
{
    std::vector<std::string> totals;
    for (const AmountBreakdownRow& row : rows)
        totals.push_back(row.Text4.toStdString() + "=" + row.Amount7.ToStdString());
    return totals;
}

TEST_F(LocalDatabaseReportsTest, Level2BreakdownsWorkedExample)
{
    Save<AmountBreakdown>({Breakdown(7, 20, 1, "10", "4")}, At(1, 8));
    Save<AmountBreakdown>({Breakdown(7, 30, 2, "20")}, At(2, 8));
    Save<AmountBreakdown>({Breakdown(7, 20, 3, "5", "1")}, At(3, 8));
    Save<AmountBreakdown>({Breakdown(8, 20, 4, "100")}, At(4, 8));

    // The level-1 7 rows group by Id3. Unit 20 merges totals 10 + 5 = 15, Amount1 4 + 1 = 5 and
    // Amount9 2, and unit 30 keeps 20, so 30 comes first by its larger total; the level-1 8 row is
    // left out.
    const auto rows = Db().BuildLevel2Breakdowns(7);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Id3, 30);
    EXPECT_EQ(rows[0].Amount7, D("20"));
    const AmountBreakdownRow& merged = rows[1];
    EXPECT_EQ(merged.Id3, 20);
    EXPECT_EQ(merged.Text3, QStringLiteral("unit2-20"));
    EXPECT_EQ(merged.Id2, 7);
    EXPECT_EQ(merged.Text2, QStringLiteral("unit1-7"));
    EXPECT_EQ(merged.Amount7, D("15"));
    EXPECT_EQ(merged.Amount1, D("5"));
    EXPECT_EQ(merged.Amount9, D("2"));
    // The merged row takes the latest saved-at time of its rows.
    EXPECT_EQ(merged.SavedAt, At(3, 8));
    // Amount1Text shows Amount1 with two places and its share of the total: 5 / 15 is 33.3%.
    EXPECT_EQ(merged.Amount1Text(), QStringLiteral("5.00 | 33.3%"));
    // Fields of the single rows stay at their defaults.
    EXPECT_EQ(merged.Id4, 0);
    EXPECT_TRUE(merged.Text4.isNull());
    EXPECT_TRUE(merged.Text1.isNull());
    EXPECT_EQ(merged.Id5, 0);
    EXPECT_TRUE(merged.Text5.isNull());
    EXPECT_EQ(merged.LocalId, 0);
    EXPECT_THAT(Db().BuildLevel2Breakdowns(9), IsEmpty());
}

TEST_F(LocalDatabaseReportsTest, AmountBreakdownsPerAccountWorkedExample)
{
    Save<AmountBreakdown>({Breakdown(7, 20, 1, "10", "2")}, At(1, 8));
    Save<AmountBreakdown>({Breakdown(7, 20, 2, "20", "5")}, At(2, 8));
    Save<AmountBreakdown>({Breakdown(7, 20, 1, "5", "1")}, At(3, 8));
    Save<AmountBreakdown>({Breakdown(7, 30, 1, "50")}, At(4, 8));

    // Rows with Id3 20 group by account: account 1 merges 10 + 5 = 15 with Amount1 2 + 1 = 3, and
    // account 2 keeps 20. The Id3 30 row is left out, and the larger total comes first.
    const auto rows = Db().BuildAmountBreakdowns(20);
    EXPECT_THAT(Totals(rows), ElementsAre("account-2=20", "account-1=15"));
    ASSERT_EQ(rows.size(), 2);
    const AmountBreakdownRow& a = rows[1];
    EXPECT_EQ(a.Id4, 1);
    EXPECT_EQ(a.Text1, QStringLiteral("t1-1"));
    EXPECT_EQ(a.Id2, 7);
    EXPECT_EQ(a.Id3, 20);
    EXPECT_EQ(a.Text3, QStringLiteral("unit2-20"));
    EXPECT_EQ(a.SavedAt, At(3, 8));
    // 3 / 15 gives the 20.0% share.
    EXPECT_EQ(a.Amount1Text(), QStringLiteral("3.00 | 20.0%"));
    EXPECT_EQ(a.Id5, 0);
    EXPECT_TRUE(a.Text5.isNull());
    EXPECT_EQ(a.LocalId, 0);
}

TEST_F(LocalDatabaseReportsTest, BreakdownRowsFilterByEachIdAndOrderByTotal)
{
    AmountBreakdown withText = Breakdown(8, 30, 3, "7");
    withText.Text5 = QStringLiteral("x");
    Save<AmountBreakdown>({Breakdown(7, 20, 1, "9"), Breakdown(7, 20, 2, "10"), Breakdown(8, 30, 1, "100.5"),
                           Breakdown(7, 30, 4, "10"), withText});

    const struct { qint32 level1, level2, level3; QString text; std::vector<std::string> expected; } cases[] = {
        {0, 0, 0, {}, {"account-1=100.5", "account-2=10", "account-4=10", "account-1=9", "account-3=7"}},
        {7, 0, 0, {}, {"account-2=10", "account-4=10", "account-1=9"}},
        {0, 30, 0, {}, {"account-1=100.5", "account-4=10", "account-3=7"}},
        {0, 0, 1, {}, {"account-1=100.5", "account-1=9"}},
        {7, 20, 2, {}, {"account-2=10"}},
        {0, 0, 0, QStringLiteral("x"), {"account-3=7"}},
        {-1, -1, -1, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.level1 << "," << c.level2 << "," << c.level3);
        EXPECT_THAT(Totals(Db().GetBreakdownRows(c.level1, c.level2, c.level3, c.text)), ElementsAreArray(c.expected));
    }
}

TEST_F(LocalDatabaseReportsTest, BreakdownRowByIdAndLatestSavedAt)
{
    EXPECT_EQ(Db().GetLatestBreakdownSavedAt(), std::nullopt);
    Save<AmountBreakdown>({Breakdown(7, 20, 1, "1")}, At(2, 8));
    Save<AmountBreakdown>({Breakdown(7, 20, 2, "2")}, At(3, 8));
    Save<AmountBreakdown>({Breakdown(7, 20, 3, "3")}, At(1, 8));
    // The latest time is the largest saved-at, At(3, 8), although the last row was saved at At(1,
    // 8).
    EXPECT_EQ(Db().GetLatestBreakdownSavedAt(), std::optional(At(3, 8)));

    const auto all = Db().GetBreakdownRows(0, 0, 0, {});
    ASSERT_EQ(all.size(), 3);
    // Rows are found again by the LocalId the database gave them, and an unknown id gives no row.
    const auto byId = Db().GetBreakdownRowById(all[1].LocalId);
    ASSERT_TRUE(byId);
    EXPECT_EQ(byId->Id4, all[1].Id4);
    EXPECT_EQ(Db().GetBreakdownRowById(12345), std::nullopt);
}

// Amount levels

template <class Kind>
Kind Amounts(const char* text1, const char* text2, const char* text3, const char* amount1, qint32 month = 3)
{
    Kind row;
    // Text3 is the label the list checks read; Text1 and Text2 are the fields the level queries
    // look up by.
    row.Text1 = T(text1);
    row.Text2 = T(text2);
    row.Text3 = T(text3);
    row.Year = 2024;
    row.Month = month;
    row.Amount1 = D(amount1);
    return row;
}

template <class Row>
QStringList Labels(const QList<Row>& rows)
{
    QStringList labels;
    for (const Row& row : rows)
        labels << row.Text3;
    return labels;
}

TEST_F(LocalDatabaseReportsTest, Level1AmountsOrderByAmountAsANumber)
{
    // A level-1 row names its unit in Text2.
    const auto Level1 = [](const char* code, const char* name, const char* amount, qint32 month = 3) {
        return AmountTripleA{T(code), T(name), 2024, month, D(amount), {}, {}};
    };
    Save<AmountTripleA>({Level1("U1", "nine", "9.5"), Level1("U2", "ten", "10"), Level1("U3", "big", "100.25"),
                         Level1("U4", "neg", "-3"), Level1("U5", "april", "1000", 4)});
    QStringList names;
    for (const AmountTripleARow& row : Db().GetLevel1Amounts(2024, 3))
        names << row.Text2;
    // Amounts order as numbers from the largest, so 100.25, 10, 9.5 and -3; the April row is left
    // out.
    EXPECT_EQ(names, QStringList({"big", "ten", "nine", "neg"}));
    // The stored amount keeps its scale when read back.
    EXPECT_EQ(Db().GetLevel1Amounts(2024, 3)[0].Amount1.ToString(), QStringLiteral("100.25"));
    EXPECT_THAT(Db().GetLevel1Amounts(2024, 5), IsEmpty());
}

TEST_F(LocalDatabaseReportsTest, Level2AmountsWithAllCodesTextAndWithNone)
{
    Save<AmountTripleB>({Amounts<AmountTripleB>("U1", "A", "u1-a", "5"), Amounts<AmountTripleB>("U2", "B", "u2-b", "7"),
                         Amounts<AmountTripleB>(nullptr, "C", "none-c", "1"),
                         Amounts<AmountTripleB>("U1", "D", "april", "99", 4)});
    const struct { QString code; QStringList expected; } cases[] = {
        {Formats::AllCodesText, {"u2-b", "u1-a", "none-c"}},
        {QStringLiteral("U1"), {"u1-a"}},
        {QString(), {"none-c"}},
        {QStringLiteral("all"), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(Labels(Db().GetLevel2Amounts(2024, 3, c.code)), c.expected);
    }
}

TEST_F(LocalDatabaseReportsTest, Level3And4Amounts)
{
    Save<AmountTripleC>({Amounts<AmountTripleC>("L2", "acc2", "Bravo", "1"), Amounts<AmountTripleC>("L2", "acc1", "Alpha", "2"),
                         Amounts<AmountTripleC>("L3", "acc3", "Aaa", "3")});
    EXPECT_EQ(Labels(Db().GetLevel3Amounts(2024, 3, QStringLiteral("L2"))), QStringList({"Alpha", "Bravo"}));
    // A single level-3 row is looked up by period and its Text2 value; a different month or an
    // unknown value gives no row.
    EXPECT_EQ(Db().GetLevel3AmountRow(2024, 3, QStringLiteral("acc3"))->Text3, QStringLiteral("Aaa"));
    EXPECT_EQ(Db().GetLevel3AmountRow(2024, 4, QStringLiteral("acc3")), std::nullopt);
    EXPECT_EQ(Db().GetLevel3AmountRow(2024, 3, QStringLiteral("accX")), std::nullopt);

    Save<AmountPair>({Amounts<AmountPair>("acc1", "", "small", "2.5"), Amounts<AmountPair>("acc1", "", "large", "12"),
                      Amounts<AmountPair>("acc2", "", "other", "50")});
    EXPECT_EQ(Labels(Db().GetLevel4Amounts(2024, 3, QStringLiteral("acc1"))), QStringList({"large", "small"}));
    EXPECT_THAT(Db().GetLevel4Amounts(2024, 3, QStringLiteral("acc9")), IsEmpty());
}

// Units

TEST_F(LocalDatabaseReportsTest, Level3UnitsAreTheFlaggedAccountsAndLookupsFindNoneWhenMissing)
{
    QList<UserAccount> accounts(4);
    for (int i = 0; i < 4; ++i) {
        accounts[i].Id = i + 1;
        accounts[i].Code = QStringLiteral("c%1").arg(i + 1);
        // Every account except id 3 has Flag set.
        accounts[i].Flag = i != 2;
    }
    Save(accounts);
    QList<LinkedItem> level2{{20, 7, QStringLiteral("L2"), QStringLiteral("Unit")}};
    Save(level2);

    std::vector<qint32> ids;
    for (const UserAccountRow& row : Db().GetLevel3Units())
        ids.push_back(row.Id);
    // Only the flagged accounts are units, and they come out as 4, 2, 1, the reverse of saving
    // order here.
    EXPECT_THAT(ids, ElementsAre(4, 2, 1));

    EXPECT_EQ(Db().GetUserAccountByCode(QStringLiteral("c3"))->Id, 3);
    // The lookups give no row for an unknown code or id.
    EXPECT_EQ(Db().GetUserAccountByCode(QStringLiteral("c9")), std::nullopt);
    EXPECT_EQ(Db().GetLevel2UnitById(20)->Code, QStringLiteral("L2"));
    EXPECT_EQ(Db().GetLevel2UnitById(21), std::nullopt);
}

} // namespace
