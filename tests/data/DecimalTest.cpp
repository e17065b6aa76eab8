/*
 * Tests Decimal, a signed value made of a 96-bit magnitude and a scale of 0 to 28 decimal places.
 * The cases cover exact parsing from byte and Qt text, rounding half away from zero whenever
 * places must be dropped, the scale each operator gives its result, overflow and division-by-zero
 * errors, display formatting, comparison across scales and conversion to double and QVariant. The
 * static checks require a trivially copyable, constexpr-constructible type that takes no implicit
 * double or long long.
 */
#include "data/Decimal.h"
#include "DataTestValues.h"

#include <QVariant>

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <ostream>
#include <type_traits>

// gtest calls this PrintTo in failure messages, so a decimal shows as its text with its scale, not
// as raw bytes.
void PrintTo(const Decimal& d, std::ostream* os)
{
    *os << d.ToStdString();
}

namespace {

constexpr const char* kMax = "79228162514264337593543950335"; // 2^96 - 1

static_assert(std::is_trivially_copyable_v<Decimal>);
static_assert(Decimal(-7).IsNegative() && Decimal(-7).Magnitude() == 7 && Decimal().IsZero());
// No conversion from double exists, so a binary floating value can never become a Decimal by
// accident.
static_assert(!std::is_convertible_v<double, Decimal> && !std::is_constructible_v<Decimal, double>);
// A long long has to go through Decimal::FromInt.
static_assert(!std::is_convertible_v<long long, Decimal>);

TEST(DecimalTest, ParsesValidTextExactly)
{
    // An exponent moves the scale: "1.23e1" is 123 at scale 1, giving "12.3", and "0.000e-2" has
    // scale 3 + 2 = 5. "-0" and "-0.00" lose their sign, since there is no negative zero.
    const struct { const char* text; const char* expected; } cases[] = {
        {"0", "0"},
        {"-0", "0"},
        {"-0.00", "0.00"},
        {"1.50", "1.50"},
        {"-12.345", "-12.345"},
        {"1.5e1", "15"},
        {"1.5E+1", "15"},
        {"12e2", "1200"},
        {"1.23e1", "12.3"},
        {"1e-3", "0.001"},
        {"-1E-3", "-0.001"},
        {"0e5", "0"},
        {"0.000e-2", "0.00000"},
        {"1e28", "10000000000000000000000000000"},
        {kMax, kMax},
        {"-79228162514264337593543950335", "-79228162514264337593543950335"},
        {"7.9228162514264337593543950335", "7.9228162514264337593543950335"},
        // More than 28 places: rounded half away from zero.
        {"0.00000000000000000000000000005", "0.0000000000000000000000000001"},
        {"-0.00000000000000000000000000005", "-0.0000000000000000000000000001"},
        {"0.00000000000000000000000000004", "0.0000000000000000000000000000"},
        {"1e-40", "0.0000000000000000000000000000"},
        {"1e-99999999999999999999", "0.0000000000000000000000000000"},
        {"1.00000000000000000000000000000", "1.0000000000000000000000000000"},
        // Large integer part: places dropped until the digits fit 96 bits.
        {"79228162514264337593543950335.0", kMax},
        {"79228162514264337593543950334.5", kMax},
        {"12345678901234567890.1234567895", "12345678901234567890.123456790"},
    };
    for (const auto& c : cases) {
        const auto d = Decimal::Parse(std::string_view(c.text));
        ASSERT_TRUE(d.has_value()) << c.text;
        // Both text forms are checked, so the QString and std::string formatting stay alike.
        EXPECT_EQ(d->ToString(), QString::fromLatin1(c.expected)) << c.text;
        EXPECT_EQ(d->ToStdString(), c.expected) << c.text;
    }
}

TEST(DecimalTest, WholePartGoesTowardZeroAtAnySize)
{
    const std::pair<const char*, const char*> cases[] = {
        {"1234.56", "1234"}, {"-1.5", "-1"}, {"-0.5", "0"}, {"0.99", "0"}, {"7", "7"},
        {"3000000000.75", "3000000000"}, {"-79228162514264337593543950.335", "-79228162514264337593543950"},
        {"0.0000000000000000000000000001", "0"},
    };
    for (const auto& [text, whole] : cases) {
        // WholePart cuts toward zero, so -1.5 gives -1 and -0.5 gives 0 without a sign, and the
        // result always has scale 0.
        const Decimal part = D(text).WholePart();
        EXPECT_EQ(part.ToString(), QString::fromLatin1(whole)) << text;
        EXPECT_EQ(part.Scale(), 0) << text;
    }
}

TEST(DecimalTest, RejectsInvalidOrTooLargeText)
{
    // Rejected are surrounding spaces, a plus sign, a point without digits on both sides, an empty
    // exponent, commas, hex, NaN and infinities, non-ASCII digits, and any value past 2^96 - 1,
    // including ".5" after the maximum, which rounds up to 2^96.
    const char* cases[] = {
        "", " ", " 1", "1 ", "+1", "-", "--1", "1.", ".5", "-.5", "1.e5", "1e", "1e+", "1e-",
        "1e5.5", "1.5.5", "1,5", "0x10", "NaN", "nan", "Infinity", "-Infinity", "1f", "１",
        "79228162514264337593543950336", "-79228162514264337593543950336",
        "79228162514264337593543950335.5", "123456789012345678901234567890", "1e29",
        "1e99999999999999999999",
    };
    for (const char* text : cases)
        EXPECT_FALSE(Decimal::Parse(std::string_view(text)).has_value()) << '"' << text << '"';
}

TEST(DecimalTest, ParsesQtText)
{
    EXPECT_EQ(Decimal::Parse(QStringView(u"-1.50"))->ToString(), QStringLiteral("-1.50"));
    EXPECT_EQ(Decimal::Parse(QString::fromLatin1(kMax))->ToStdString(), kMax);
    // Characters outside ASCII digits are rejected in QString input too, and a null view gives no
    // value.
    EXPECT_FALSE(Decimal::Parse(QStringView(u"1\u00B2")).has_value());
    EXPECT_FALSE(Decimal::Parse(QStringView(u"\uFF11")).has_value()); // fullwidth digit one
    EXPECT_FALSE(Decimal::Parse(QStringView()).has_value());
}

TEST(DecimalTest, ToStringRoundTripsMagnitudeSignAndScale)
{
    // Covers zero, trailing zeros, both ends of the range, a 28-place quotient and the smallest
    // 64-bit and 32-bit integers; D("1e-40") is zero at scale 28, and that scale has to survive
    // the trip.
    const Decimal values[] = {
        Decimal(), D("0.00"), D("-0.001"), D("1.50"), D(kMax), -D(kMax), D("7.9228162514264337593543950335"),
        Decimal(1) / Decimal(3), Decimal::FromInt(LLONG_MIN), Decimal(INT_MIN), D("1e-40"),
    };
    for (const Decimal& v : values) {
        const auto back = Decimal::Parse(v.ToString());
        ASSERT_TRUE(back.has_value()) << v.ToStdString();
        EXPECT_EQ(back->Magnitude(), v.Magnitude()) << v.ToStdString();
        EXPECT_EQ(back->IsNegative(), v.IsNegative()) << v.ToStdString();
        EXPECT_EQ(back->Scale(), v.Scale()) << v.ToStdString();
    }
}

TEST(DecimalTest, BuildsFromIntegersAndParts)
{
    EXPECT_EQ(Decimal::FromInt(LLONG_MIN).ToStdString(), "-9223372036854775808");
    EXPECT_EQ(Decimal::FromInt(LLONG_MAX).ToStdString(), "9223372036854775807");
    EXPECT_EQ(Decimal(INT_MIN).ToStdString(), "-2147483648");
    // FromParts takes the magnitude, the sign and the scale: 150, negative, scale 2 is -1.50.
    EXPECT_EQ(Decimal::FromParts(150, true, 2).ToStdString(), "-1.50");
    EXPECT_EQ(Decimal::FromParts((static_cast<unsigned __int128>(1) << 96) - 1, false, 28), D("7.9228162514264337593543950335"));
    const Decimal negativeZero = Decimal::FromParts(0, true, 2);
    // A negative zero built from parts drops its sign but keeps its scale.
    EXPECT_FALSE(negativeZero.IsNegative());
    EXPECT_EQ(negativeZero.ToStdString(), "0.00");
    // The magnitude must be below 2^96 and the scale within 0 to 28; anything else throws
    // std::out_of_range.
    EXPECT_THROW(Decimal::FromParts(static_cast<unsigned __int128>(1) << 96, false, 0), std::out_of_range);
    EXPECT_THROW(Decimal::FromParts(1, false, -1), std::out_of_range);
    EXPECT_THROW(Decimal::FromParts(1, false, 29), std::out_of_range);
}

enum class Op { Add, Sub, Mul, Div };

TEST(DecimalTest, ArithmeticFollowsScaleAndRoundingRules)
{
    // With kMax + 0.4 the exact sum needs one place and no longer fits 96 bits, so it drops to
    // scale 0 and rounds to kMax. With 7.9228...0335 + 1 the 28-place sum exceeds 2^96, so one
    // place is dropped and ...0335 rounds to ...034.
    const struct { const char* a; Op op; const char* b; const char* expected; } cases[] = {
        // Addition and subtraction: the larger scale.
        {"1.5", Op::Add, "2.25", "3.75"},
        {"1.50", Op::Add, "1", "2.50"},
        {"0.1", Op::Add, "-0.1", "0.0"},
        {"-1", Op::Add, "0.25", "-0.75"},
        {kMax, Op::Add, "-1", "79228162514264337593543950334"},
        {kMax, Op::Add, "0.4", kMax},
        {"7.9228162514264337593543950335", Op::Add, "1", "8.922816251426433759354395034"},
        {"1", Op::Sub, "0.001", "0.999"},
        {"-2.5", Op::Sub, "-2.5", "0.0"},
        {"0.3", Op::Sub, "1", "-0.7"},
        // Multiplication: the sum of scales, reduced when over 28 places or 96 bits.
        {"1.5", Op::Mul, "2", "3.0"},
        {"1.50", Op::Mul, "1.5", "2.250"},
        {"-0.5", Op::Mul, "0.5", "-0.25"},
        {"-3", Op::Mul, "-0.5", "1.5"},
        {"0.00000000000005", Op::Mul, "0.000000000000001", "0.0000000000000000000000000001"},
        {"-0.00000000000005", Op::Mul, "0.000000000000001", "-0.0000000000000000000000000001"},
        {"0.00000000000004", Op::Mul, "0.000000000000001", "0.0000000000000000000000000000"},
        {"1.0000000000000000000000000001", Op::Mul, "1.0000000000000000000000000001", "1.0000000000000000000000000002"},
        {kMax, Op::Mul, "0.5", "39614081257132168796771975168"},
        {kMax, Op::Mul, "-1", "-79228162514264337593543950335"},
        // Division: exact with the smallest scale not below dividend scale - divisor scale.
        {"1", Op::Div, "3", "0.3333333333333333333333333333"},
        {"2", Op::Div, "3", "0.6666666666666666666666666667"},
        {"-2", Op::Div, "3", "-0.6666666666666666666666666667"},
        {"10", Op::Div, "3", "3.3333333333333333333333333333"},
        {"100", Op::Div, "3", "33.333333333333333333333333333"},
        {"1.00", Op::Div, "2", "0.50"},
        {"1", Op::Div, "0.5", "2"},
        {"10", Op::Div, "4", "2.5"},
        {"1", Op::Div, "8", "0.125"},
        {"7.50", Op::Div, "-2.5", "-3.0"},
        {"0", Op::Div, "3.00", "0"},
        {"0.000", Op::Div, "-3", "0.000"},
        {"1", Op::Div, "0.0000000000000000000000000001", "10000000000000000000000000000"},
        {"1", Op::Div, kMax, "0.0000000000000000000000000000"},
        {kMax, Op::Div, "1", kMax},
        // 7922816251426433759354395033.571...: one place would round up to 2^96.
        {"55459713759985036315480765235", Op::Div, "7", "7922816251426433759354395034"},
    };
    for (const auto& c : cases) {
        const Decimal a = D(c.a);
        const Decimal b = D(c.b);
        Decimal r;
        switch (c.op) {
        case Op::Add: r = a + b; break;
        case Op::Sub: r = a - b; break;
        case Op::Mul: r = a * b; break;
        case Op::Div: r = a / b; break;
        }
        EXPECT_EQ(r.ToStdString(), c.expected) << c.a << " op" << int(c.op) << ' ' << c.b;
    }
}

TEST(DecimalTest, ChainedArithmeticIsExact)
{
    // Equality compares values, so 25.0 / 100 at scale 1 equals 0.25 at scale 2.
    EXPECT_EQ(Decimal(25) * D("1.0") / Decimal(100), D("0.25"));
    EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
    // The quotient is already rounded to 28 places, so multiplying back by 3 gives 28 nines, not
    // 1.
    EXPECT_EQ(Decimal(1) / Decimal(3) * Decimal(3), D("0.9999999999999999999999999999"));
    Decimal total = D("10.00");
    total += D("2.5");
    total -= Decimal(1);
    total *= Decimal(2);
    total /= D("0.5");
    // 10.00 + 2.5 = 12.50, then 11.50, then 23.00 at scale 2 + 0, and dividing by 0.5 gives scale
    // 2 - 1 = 1, so 46.0.
    EXPECT_EQ(total.ToStdString(), "46.0");
    EXPECT_EQ((-D("1.50")).ToStdString(), "-1.50");
    EXPECT_FALSE((-Decimal(0)).IsNegative());
}

TEST(DecimalTest, OverflowAndDivisionByZeroThrow)
{
    const Decimal max = D(kMax);
    EXPECT_THROW(max + Decimal(1), std::overflow_error);
    EXPECT_THROW(-max - Decimal(1), std::overflow_error);
    // kMax + 0.4 rounded down, but + 0.5 rounds half away up to 2^96, so it throws.
    EXPECT_THROW(max + D("0.5"), std::overflow_error);
    EXPECT_THROW(max * Decimal(2), std::overflow_error);
    EXPECT_THROW(D("1e20") * D("1e10"), std::overflow_error);
    EXPECT_THROW(max / D("0.5"), std::overflow_error);
    EXPECT_THROW(Decimal(10) / D("0.0000000000000000000000000001"), std::overflow_error);
    // A zero divisor throws std::domain_error whatever its scale, even when the dividend is also
    // zero.
    EXPECT_THROW(Decimal(1) / Decimal(0), std::domain_error);
    EXPECT_THROW(Decimal(0) / D("0.00"), std::domain_error);
}

TEST(DecimalTest, RoundsHalfAwayFromZero)
{
    // A negative count of decimals acts as 0 ("1.5" at -1 gives "2"), and a count above the scale
    // leaves the value unpadded ("1.5" at 3 stays "1.5").
    const struct { const char* value; int decimals; const char* expected; } cases[] = {
        {"1.005", 2, "1.01"}, {"-1.005", 2, "-1.01"}, {"1.0049", 2, "1.00"}, {"2.5", 0, "3"},
        {"-2.5", 0, "-3"},    {"-0.4", 0, "0"},       {"1.5", 3, "1.5"},     {"1.5", -1, "2"},
        {"7.9228162514264337593543950335", 27, "7.922816251426433759354395034"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.value).Round(c.decimals).ToStdString(), c.expected) << c.value << " @" << c.decimals;
}

TEST(DecimalTest, FormatsForDisplay)
{
    // Unlike Round, Format pads to the asked places ("2.5" at 3 gives "2.500") and may go past 28.
    // A result that rounds to zero shows no minus: "-0.001" gives "0.00", while "-0.005" rounds
    // half away to "-0.01".
    const struct { const char* value; int decimals; bool groups; const char* expected; } cases[] = {
        {"1234567.891", 2, true, "1,234,567.89"},
        {"1234567.891", 2, false, "1234567.89"},
        {"0.125", 2, true, "0.13"},
        {"-0.125", 2, true, "-0.13"},
        {"-0.001", 2, true, "0.00"},
        {"-0.005", 2, true, "-0.01"},
        {"999.995", 2, true, "1,000.00"},
        {"-1.5", 0, true, "-2"},
        {"2.5", 3, true, "2.500"},
        {"0", 2, true, "0.00"},
        {"123", 0, true, "123"},
        {"-123456", 0, true, "-123,456"},
        {"100000", 1, true, "100,000.0"},
        {"1000", 0, false, "1000"},
        {"1.5", -1, true, "2"},
        {kMax, 0, true, "79,228,162,514,264,337,593,543,950,335"},
        {"0.0000000000000000000000000001", 30, true, "0.000000000000000000000000000100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(D(c.value).Format(c.decimals, c.groups), QString::fromLatin1(c.expected)) << c.value;
    EXPECT_EQ(D("1234.5").Format(2), QStringLiteral("1,234.50")); // groups by default
}

TEST(DecimalTest, ComparesByValueAcrossScales)
{
    // The ordering is weak because values such as 1.5 and 1.50 compare equivalent while differing
    // in scale.
    const struct { const char* a; const char* b; std::weak_ordering expected; } cases[] = {
        {"1.5", "1.50", std::weak_ordering::equivalent},
        {"-0", "0.00", std::weak_ordering::equivalent},
        {"1.49", "1.5", std::weak_ordering::less},
        {"-1.5", "-1.49", std::weak_ordering::less},
        {"-0.01", "0", std::weak_ordering::less},
        {"0", "0.0000000000000000000000000001", std::weak_ordering::less},
        {"-79228162514264337593543950335", "-7.9228162514264337593543950335", std::weak_ordering::less},
        {kMax, "7.9228162514264337593543950335", std::weak_ordering::greater},
        {"100", "99.999", std::weak_ordering::greater},
    };
    for (const auto& c : cases) {
        const Decimal a = D(c.a);
        const Decimal b = D(c.b);
        EXPECT_TRUE((a <=> b) == c.expected) << c.a << " vs " << c.b;
        // 0 <=> ordering flips less and greater, so each case also checks the reversed comparison.
        EXPECT_TRUE((b <=> a) == (0 <=> c.expected)) << c.b << " vs " << c.a;
        EXPECT_EQ(a == b, c.expected == 0) << c.a << " vs " << c.b;
    }
    // Decimals compare directly with plain int values.
    EXPECT_TRUE(D("-0.5") < 0 && 0 < D("0.5") && D("2.00") == 2);
}

TEST(DecimalTest, ConvertsForChartsAndVariants)
{
    EXPECT_DOUBLE_EQ(D("-1.25").ToDouble(), -1.25);
    EXPECT_DOUBLE_EQ(D(kMax).ToDouble(), 7.922816251426434e28);
    EXPECT_DOUBLE_EQ(D("0.0000000000000000000000000001").ToDouble(), 1e-28);

    // A round trip through QVariant keeps the scale as well as the value, so "12.50" does not
    // become "12.5".
    const QVariant v = QVariant::fromValue(D("12.50"));
    ASSERT_TRUE(v.canConvert<Decimal>());
    EXPECT_EQ(v.value<Decimal>().ToStdString(), "12.50");
}

} // namespace
