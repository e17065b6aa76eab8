/*
 * Tests check how records, entries, accounts, references, breakdowns and report sums become local
 * rows, and how Formats and Ticks turn numbers and wall-clock times into text and back. The
 * FixedClock fixture pins Clock's "now" in SetUp and resets it in TearDown. Because of that, tests
 * built on RecordKinds can compare each SavedAt or CreatedAt stamp exactly with the fixture's now.
 * Tests declared with plain TEST run without a pinned time, so they only check that a stamp is
 * valid or avoid stamps altogether.
 */
#include "data/Formats.h"
#include "DataTestValues.h"
#include "data/Ticks.h"
#include "data/records/AmountBreakdown.h"
#include "data/records/Record.h"
#include "data/records/Reference.h"
#include "data/records/Reports.h"
#include "data/records/UserAccount.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

namespace {

// Pins "now" for a test and moves it on demand.
class FixedClock : public ::testing::Test
{
protected:
    // Pins the time before the test body runs, so every stamp taken during the test equals the
    // member now.
    void SetUp() override { Clock::SetFixedNow(now); }
    // Resets the pinned value to a null QDateTime after each test, so the fixture's time does not
    // carry over into other tests.
    void TearDown() override { Clock::SetFixedNow({}); }
    void Advance(int seconds)
    {
        // Moves the member and then pins it again, because tests compare stamps against now and
        // the two must stay equal.
        now = now.addSecs(seconds);
        Clock::SetFixedNow(now);
    }
    // The nonzero milliseconds make each equality check against a stamp cover sub-second precision
    // as well.
    QDateTime now{QDate(2024, 3, 5), QTime(10, 30, 15, 250), Qt::LocalTime};
};

using RecordKinds = FixedClock;

// Uses Row::Columns() as the list of members that make up a row, so a column left out of that list
// is never compared here.
template <class Row>
bool SameColumns(const Row& a, const Row& b)
{
    bool same = true;
    // Reads each field through the column's pointer-to-member, and once a column differs, the &&
    // stops the remaining comparisons.
    orm::ForEach(Row::Columns(), [&](const auto& column) { same = same && a.*(column.member) == b.*(column.member); });
    return same;
}

// None, empty and the no-number marker all mean "no server number yet".
TEST(NumberText, PadsLocalAndServerNumbers)
{
    struct Case { QString number; qint32 localNumber; bool server; QString expected; };
    // A local number is zero-padded to nine digits (7 gives 000000007) and a server number to ten
    // (12345 gives 0000012345); digits longer than the width are kept whole.
    const Case cases[] = {
        {QString(), 7, false, Formats::LocalNumberPrefix + "000000007"},
        {QStringLiteral(""), 7, false, Formats::LocalNumberPrefix + "000000007"},
        {Formats::NoNumberMarker, 7, false, Formats::LocalNumberPrefix + "000000007"},
        {QStringLiteral("12345"), 7, true, Formats::ServerNumberPrefix + "0000012345"},
        {QStringLiteral("10"), 7, true, Formats::ServerNumberPrefix + "0000000010"},
        {QStringLiteral("12345678901"), 0, true, Formats::ServerNumberPrefix + "12345678901"},
        {QString(), 1234567890, false, Formats::LocalNumberPrefix + "1234567890"},
    };
    for (const Case& c : cases) {
        RecordRow row;
        row.Number = c.number;
        row.LocalNumber = c.localNumber;
        // The number text is printed on failure because the three no-number cases share a local
        // number and would otherwise look alike.
        EXPECT_EQ(row.HasServerNumber(), c.server) << c.number.toStdString();
        EXPECT_EQ(row.NumberText(), c.expected) << c.number.toStdString();
    }
}

TEST_F(RecordKinds, RecordConversionCopiesEverythingAndStampsSavedAt)
{
    Record record;
    record.Number = QStringLiteral("42");
    record.TextA = QStringLiteral("A");
    record.Lookup5Id = 3;
    record.RecordDate = now.addDays(-1);
    RecordRow first = record.ToLocalRow();
    EXPECT_EQ(first.Number, record.Number);
    EXPECT_EQ(first.TextA, record.TextA);
    EXPECT_EQ(first.Lookup5Id, 3);
    EXPECT_FALSE(first.RecordDate2.has_value());
    EXPECT_EQ(first.RecordDate, record.RecordDate);
    EXPECT_EQ(first.SavedAt, now);
    EXPECT_EQ(first.LocalNumber, 0);
    EXPECT_FALSE(first.IsUploaded);
    EXPECT_FALSE(first.UploadedAt.has_value());

    // After five seconds a second conversion must carry the new now, which shows that SavedAt is
    // taken at conversion time and not copied.
    Advance(5);
    RecordRow second = record.ToLocalRow();
    EXPECT_EQ(second.SavedAt, now);
    // Copying the first stamp over removes the only expected difference, so SameColumns checks
    // every other column.
    second.SavedAt = first.SavedAt;
    EXPECT_TRUE(SameColumns(first, second)); // two conversions differ only in the saved-at time

    record.RecordDate2 = now;
    EXPECT_EQ(record.ToLocalRow().RecordDate2, now);
}

TEST_F(RecordKinds, EntryConversionAlwaysFlagsTheEntry)
{
    RecordEntry entry;
    entry.RecordNumber = QStringLiteral("9");
    entry.Text = QStringLiteral("note");
    entry.CreatedAt = now.addDays(-2);
    entry.UserId = 4;
    entry.Flag = false;
    // Flag is set to false beforehand, so a true result shows the conversion sets it rather than
    // copying it.
    const RecordEntryRow row = entry.ToLocalRow();
    EXPECT_TRUE(row.Flag);
    EXPECT_EQ(row.CreatedAt, entry.CreatedAt);
    EXPECT_EQ(row.SavedAt, now);
    EXPECT_EQ(row.UserId, 4);
    EXPECT_EQ(row.LocalId, 0);
    EXPECT_FALSE(row.IsUploaded);
    // Even a default-constructed row takes its CreatedAt from the pinned clock.
    EXPECT_EQ(RecordEntryRow().CreatedAt, now); // a new row is stamped
}

TEST_F(RecordKinds, AccountConversionKeepsAbsentTexts)
{
    UserAccount account;
    account.Id = 5;
    account.Code = QStringLiteral("");
    const UserAccountRow row = account.ToLocalRow();
    // Text1 was never set and stays null, while the empty Code stays empty but not null, so the
    // conversion keeps null and empty apart.
    EXPECT_TRUE(row.Text1.isNull());
    EXPECT_FALSE(row.Code.isNull());
    EXPECT_TRUE(row.Code.isEmpty());
    EXPECT_EQ(row.SavedAt, now);
}

TEST(PeriodRecordTexts, JoinsTheSetTextsInOrder)
{
    struct Case { QString t7, t8, t3, t5, t6, expected; };
    const QString sep = Formats::Separator;
    const Case cases[] = {
        {{}, {}, "only", {}, {}, "only"},
        {{}, {}, {}, {}, {}, ""},
        {"a", "", "c", {}, "f", "a" + sep + "c" + sep + "f"},
        {"a", "b", "c", "e", "f", "a" + sep + "b" + sep + "c" + sep + "e" + sep + "f"},
    };
    for (const Case& c : cases) {
        PeriodRecordRow row;
        row.Text7 = c.t7;
        row.Text8 = c.t8;
        row.Text3 = c.t3;
        row.Text5 = c.t5;
        row.Text6 = c.t6;
        EXPECT_EQ(row.JoinedText(), c.expected);
        // Even with no texts set, the joined result is an empty string and not a null one.
        EXPECT_FALSE(row.JoinedText().isNull());
    }
}

TEST(PeriodRecordTexts, PeriodTextShowsBothDatesOrThePlaceholder)
{
    PeriodRecordRow row;
    row.Date1 = QDateTime(QDate(2024, 1, 2), QTime(8, 0));
    // With no second date, the missing-date text stands in for it after the separator.
    EXPECT_EQ(row.PeriodText(), "02.01.2024" + Formats::Separator + Formats::MissingDateText);
    EXPECT_EQ(Formats::Separator.size(), 3);
}

TEST(ReferenceKinds, ConversionsKeepTheirValues)
{
    LookupC lookup{11, QStringLiteral("Pump"), 3, true};
    const LookupCRow row = lookup.ToLocalRow();
    EXPECT_EQ(row.Id, 11);
    EXPECT_EQ(row.Text, "Pump");
    EXPECT_EQ(row.Number, 3);
    EXPECT_TRUE(row.Flag);
    // Under plain TEST the clock is not pinned, so only the stamp's validity can be checked.
    EXPECT_TRUE(row.SavedAt.isValid());

    const TextItemRow pooled = TextItem{QStringLiteral("000123")}.ToLocalRow();
    EXPECT_EQ(pooled.Text, "000123");
    // A text item has exactly one column, with no SavedAt.
    EXPECT_EQ(orm::ColumnCount<TextItemRow>(), 1u); // no saved-at time
}

TEST_F(RecordKinds, BreakdownRatiosAndTexts)
{
    AmountBreakdownRow row;
    row.Amount1 = D("25");
    row.Amount3 = D("1234.5");
    row.Amount7 = D("100");
    // Ratio1 is Amount1 over the total Amount7: 25 / 100 = 0.25, shown as 25.0%.
    EXPECT_EQ(row.Ratio1(), D("0.25"));
    EXPECT_EQ(row.Amount1Text(), "25.00" + Formats::Separator + "25.0%");
    EXPECT_EQ(row.TotalText(), "100.00");

    row.Amount7 = Decimal();
    // A zero total gives a zero ratio rather than a division by zero, and the text shows 0.0%.
    EXPECT_EQ(row.Ratio3(), Decimal());
    EXPECT_EQ(row.Amount3Text(), "1,234.50" + Formats::Separator + "0.0%");

    row.Amount7 = D("-50");
    // A negative total keeps its sign: 25 / -50 = -0.5.
    EXPECT_EQ(row.Ratio1(), D("-0.5"));
}

TEST_F(RecordKinds, BreakdownConversionReplacesTheServersSavedAt)
{
    AmountBreakdown breakdown;
    // The server's year-old stamp must not survive the conversion.
    breakdown.SavedAt = now.addYears(-1);
    breakdown.Date = now.addDays(-3);
    breakdown.Amount7 = D("7.10");
    const AmountBreakdownRow row = breakdown.ToLocalRow();
    EXPECT_EQ(row.SavedAt, now);
    EXPECT_EQ(row.Date, breakdown.Date);
    // ToString keeps the two decimal places as given.
    EXPECT_EQ(row.Amount7.ToString(), "7.10");
    EXPECT_EQ(row.LocalId, 0);
}

// Counts and report amounts share one format: grouped, up to two places, none when whole.
TEST(Formats, NumberFormat)
{
    const QLocale before;
    // A German locale would use different separators, yet the expected texts use "," groups and a
    // "." point. Default-locale changes are process-wide, so the previous value is put back at the
    // end.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); // the device's locale plays no part
    struct Case { const char* amount; const char* expected; };
    // Rounding is half away from zero to two places (0.125 gives 0.13, -0.125 gives -0.13), and
    // -0.001 rounds to a plain 0 with no sign.
    const Case decimals[] = {
        {"0", "0"},           {"0.00", "0"},         {"-0.001", "0"},
        {"12.00", "12"},      {"1234.5", "1,234.5"}, {"1234.50", "1,234.5"},
        {"0.125", "0.13"},    {"-0.125", "-0.13"},   {"0.124", "0.12"},
        {"1.999", "2"},       {"-1234567.891", "-1,234,567.89"},
        {"79228162514264337593543950335", "79,228,162,514,264,337,593,543,950,335"},
    };
    for (const Case& c : decimals)
        EXPECT_EQ(Formats::FormatNumber(D(c.amount)), QLatin1String(c.expected)) << c.amount;
    EXPECT_EQ(Formats::FormatNumber(0), "0");
    EXPECT_EQ(Formats::FormatNumber(-1234), "-1,234");
    // The smallest qint64 must format without overflowing, which would happen if it were negated
    // first.
    EXPECT_EQ(Formats::FormatNumber(std::numeric_limits<qint64>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(Formats::FormatNumber(qint64(1234)), Formats::FormatNumber(D("1234.00"))); // a count reads like an amount
    QLocale::setDefault(before);
}

TEST_F(RecordKinds, ReportConversions)
{
    AmountPair pair;
    pair.Amount1 = D("1.50");
    pair.Amount2 = D("-2");
    const AmountPairRow pairRow = pair.ToLocalRow();
    // 1.50 compares equal to 1.5, and the text drops the trailing zero.
    EXPECT_EQ(pairRow.Amount1, D("1.5"));
    EXPECT_EQ(pairRow.Amount2, D("-2"));
    EXPECT_EQ(pairRow.Amount1Text(), "1.5");

    CountSummary count;
    count.Count = 1234;
    const CountSummaryRow countRow = count.ToLocalRow();
    // Count kinds the server type does not set default to zero.
    EXPECT_EQ(countRow.CountKind1, 0);
    EXPECT_EQ(countRow.CountKind2, 0);
    EXPECT_EQ(countRow.CountText(), "1,234");
    EXPECT_EQ(countRow.SavedAt, now);
}

TEST(Ticks, RoundTripTheLocalWallClock)
{
    const QDateTime cases[] = {
        QDateTime(QDate(1, 1, 1), QTime(0, 0, 0, 1)),
        QDateTime(QDate(2024, 3, 31), QTime(2, 30)), // inside the spring-forward gap in Berlin
        QDateTime(QDate(2024, 10, 27), QTime(2, 30)),
        QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)),
    };
    for (const QDateTime& value : cases) {
        const qint64 ticks = Ticks::FromDateTime(value);
        EXPECT_EQ(Ticks::FromDateTime(Ticks::ToDateTime(ticks)), ticks) << value.toString().toStdString();
    }
    // One day after midnight of the first day of year 1 equals PerDay, so ticks count from that
    // midnight.
    EXPECT_EQ(Ticks::FromDateTime(QDateTime(QDate(1, 1, 2), QTime(0, 0))), Ticks::PerDay);
    // A null time maps to 0, and 0 maps back to an invalid time, so the epoch itself cannot
    // round-trip; the first case starts one millisecond later.
    EXPECT_EQ(Ticks::FromDateTime(QDateTime()), 0);
    EXPECT_FALSE(Ticks::ToDateTime(0).isValid());
}

TEST(Ticks, WallClockReadsLikeTheZone)
{
    struct Case { QDate date; QTime time; QString shown; bool unambiguous; };
    const Case cases[] = {
        {QDate(2024, 5, 1), QTime(10, 0), "2024-05-01 10:00", true},    // summer time
        {QDate(2024, 1, 15), QTime(23, 59), "2024-01-15 23:59", true},  // winter time
        {QDate(2024, 3, 31), QTime(2, 30), "2024-03-31 03:30", false},  // inside the spring gap: after it
        {QDate(2024, 10, 27), QTime(2, 30), "2024-10-27 02:30", false}, // the repeated hour: either reading
    };
    for (const Case& c : cases) {
        const QDateTime value = Ticks::FromWallClock(c.date, c.time);
        EXPECT_EQ(value.toString(QStringLiteral("yyyy-MM-dd HH:mm")), c.shown);
        // Only times that exist once in the zone are compared with Qt's own local reading, because
        // gap and repeated-hour times may resolve differently.
        if (c.unambiguous) {
            EXPECT_EQ(value, QDateTime(c.date, c.time, Qt::LocalTime)); // the same instant as the zone's reading
        }
    }
    // An invalid date gives an invalid time whatever the clock time.
    EXPECT_FALSE(Ticks::FromWallClock(QDate(), QTime(1, 0)).isValid());
}

} // namespace
