/*
 * Tests the shared converters that QML bindings call. CaseFoldConverter upper-cases texts and
 * passes other values through. FloatTextConverter reads a text or number through a float and
 * formats it with two decimals and group separators. Both return null from ConvertBack. Input
 * follows the current default locale, while output keeps one fixed format. The last test calls
 * both converters from QML.
 */
#include "UiTestSupport.h"

#include "data/Decimal.h"
#include "ui/shared/CaseFoldConverter.h"
#include "ui/shared/FloatTextConverter.h"

#include <QLocale>

namespace {

using uitest::UiTest;

// Null here means a QVariant holding std::nullptr_t. An empty QVariant() has no meta type, so it
// does not pass.
bool IsNull(const QVariant& v)
{
    return v.metaType() == QMetaType::fromType<std::nullptr_t>();
}

// Sets the default locale for one test and restores English (United States) on exit, the locale
// the other tests assume.
struct LocaleScope
{
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
};

TEST(SharedCaseFold, FoldsTextsOnlyAndHasNoWayBack)
{
    struct Case { QVariant in; QVariant out; };
    // "straße" becomes "STRASSE": ß upper-cases to two letters, so the length can grow. Values
    // that are not text come back unchanged, with their own type.
    const Case cases[] = {
        {QStringLiteral("Section a"), QStringLiteral("SECTION A")},
        {QStringLiteral("straße"), QStringLiteral("STRASSE")},
        {QStringLiteral(""), QStringLiteral("")},
        {42, 42},
        {12.5, 12.5},
        {true, true},
    };
    for (const Case& c : cases) {
        const QVariant out = CaseFoldConverter::Convert(c.in);
        EXPECT_EQ(out, c.out) << c.in.toString().toStdString();
        EXPECT_EQ(out.metaType(), c.out.metaType()) << c.in.toString().toStdString();
    }
    // Both an empty QVariant and a null give null.
    EXPECT_TRUE(IsNull(CaseFoldConverter::Convert(QVariant())));
    EXPECT_TRUE(IsNull(CaseFoldConverter::Convert(QVariant::fromValue(nullptr))));
    EXPECT_TRUE(IsNull(CaseFoldConverter::ConvertBack(QStringLiteral("ABC"))));
    // Fold gives the same result as Convert, so texts that differ only in case match once folded.
    EXPECT_EQ(CaseFoldConverter::Fold(QStringLiteral("Äb")), CaseFoldConverter::Convert(QStringLiteral("äB")));
}

TEST(SharedFloatText, FormatsWhatAFloatHoldsWithTheAmountFormat)
{
    struct Case { QVariant in; QVariant out; };
    // Spaces around the number are ignored and group separators are accepted. -0.125 rounds to
    // -0.13, and -0 loses its sign. 3e30 fits in a float, while 1e99 exceeds the float range and
    // is returned as not a number.
    const Case cases[] = {
        {QStringLiteral("12.5"), QStringLiteral("12.50")},
        {12.5, QStringLiteral("12.50")},
        {12, QStringLiteral("12.00")},
        {QStringLiteral(" 1234.5 "), QStringLiteral("1,234.50")},
        {QStringLiteral("1,234.5"), QStringLiteral("1,234.50")},
        {QStringLiteral("-0.125"), QStringLiteral("-0.13")},
        {QStringLiteral("-0"), QStringLiteral("0.00")},
        // A float holds about seven digits: the rest is gone before formatting.
        {QStringLiteral("123456789.87"), QStringLiteral("123,456,790.00")},
        {QVariant::fromValue(*Decimal::Parse(std::string_view("98765.4321"))), QStringLiteral("98,765.43")},
        // Beyond the decimal range the same pattern still holds.
        {QStringLiteral("3e30"), QStringLiteral("3,000,000,000,000,000,000,000,000,000,000.00")},
        // Not numbers: the value itself comes back, with its type.
        {QStringLiteral("abc"), QStringLiteral("abc")},
        {QStringLiteral(""), QStringLiteral("")},
        {QStringLiteral("nan"), QStringLiteral("nan")},
        {QStringLiteral("1e99"), QStringLiteral("1e99")},
        {true, true},
    };
    for (const Case& c : cases) {
        // The type is checked too, so a value that is not a number must keep its own type, as true
        // does.
        const QVariant out = FloatTextConverter::Convert(c.in);
        EXPECT_EQ(out, c.out) << c.in.toString().toStdString();
        EXPECT_EQ(out.metaType(), c.out.metaType()) << c.in.toString().toStdString();
    }
    EXPECT_TRUE(IsNull(FloatTextConverter::Convert(QVariant())));
    // There is no way back: a formatted text converts to null.
    EXPECT_TRUE(IsNull(FloatTextConverter::ConvertBack(QStringLiteral("12.50"))));
}

TEST(SharedFloatText, ReadsTheCurrentLocalesNotation)
{
    // In German ',' is the decimal mark and '.' groups digits, yet the output keeps the fixed '.'
    // and ',' format.
    LocaleScope german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FloatTextConverter::Convert(QStringLiteral("12,5")), QVariant(QStringLiteral("12.50")));
    EXPECT_EQ(FloatTextConverter::Convert(12.5), QVariant(QStringLiteral("12.50")));
    EXPECT_EQ(FloatTextConverter::Convert(QStringLiteral("1.234,5")), QVariant(QStringLiteral("1,234.50")));
}

class SharedConvertersInQml : public UiTest
{
};

TEST_F(SharedConvertersInQml, BindingsCallThem)
{
    quicktest::Scene scene(QSize(100, 40));
    ASSERT_TRUE(Load(scene, R"(
        Item {
            property string heading: CaseFoldConverter.Convert("Totals")
            property string amount: FloatTextConverter.Convert("12.5")
            property var none: FloatTextConverter.Convert(null)
            property var back: CaseFoldConverter.ConvertBack("X")
        })"));
    QObject* root = scene.RootObject();
    EXPECT_EQ(root->property("heading").toString(), "TOTALS");
    EXPECT_EQ(root->property("amount").toString(), "12.50");
    // A null returned into QML reaches the var property as a nullptr QVariant.
    EXPECT_TRUE(IsNull(root->property("none")));
    EXPECT_TRUE(IsNull(root->property("back")));
}

} // namespace
