/*
 * Tests the shared lookup tables. ColorDictionary holds 27 palette colours and StringDictionary 59
 * icon glyphs, each keyed by name. Typography exposes read-only named sizes, alignments, font
 * families and colours. The Theme has placeholder colours and dark and light columns. Key order is
 * fixed, so positions are checked as well as values. The QML test reads the same singletons from
 * bindings and checks that a glyph really draws with the icon font.
 */
#include "UiTestSupport.h"

#include "core/Theme.h"
#include "ui/shared/ColorDictionary.h"
#include "ui/shared/charts/ChartTexts.h"
#include "ui/shared/StringDictionary.h"
#include "core/ThemeTable.h"
#include "ui/shared/Typography.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QMetaProperty>
#include <QRawFont>
#include <QSet>

namespace {

using uitest::UiTest;

TEST(SharedPalette, HoldsTheTwentySevenKeysInOrder)
{
    // Keys() gives the names in palette order; the QSet size check rejects duplicate keys.
    const QStringList keys = ColorDictionary::Keys();
    ASSERT_EQ(keys.size(), 27);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 27);
    EXPECT_EQ(keys.first(), "Violet");
    EXPECT_EQ(keys.last(), "WhiteTranslucent");
    EXPECT_EQ(keys.indexOf("Transparent"), 11); // keyed by its colour's name
    EXPECT_EQ(keys.indexOf("Grey1"), 12);
    EXPECT_EQ(keys.indexOf("Black"), 21);

    EXPECT_EQ(ColorDictionary::Primary(), QColor("#2196F3"));
    EXPECT_EQ(ColorDictionary::Accent(), QColor("#F95724"));
    EXPECT_EQ(ColorDictionary::Black(), QColor(0, 0, 0));
    // Four keys share plain white and Grey1Alt repeats Grey1, so keys are unique but values are
    // not.
    for (const char* white : {"White", "White2", "White3", "White4"})
        EXPECT_EQ(ColorDictionary::Value(white), QColor("#FFFFFF")) << white;
    EXPECT_EQ(ColorDictionary::Grey1Alt(), ColorDictionary::Grey1());
    // White with alpha 160 of 255.
    EXPECT_EQ(ColorDictionary::WhiteTranslucent(), QColor::fromRgb(255, 255, 255, 160));
    // Transparent is the same colour as named colour D.
    EXPECT_EQ(ColorDictionary::Transparent(), Typography::NamedColorD());
    // Every colour except Transparent and WhiteTranslucent has full alpha (255), and looking a
    // colour up by name or by index gives the same result.
    for (int i = 0; i < ColorDictionary::Count; ++i) {
        if (keys[i] != "Transparent" && keys[i] != "WhiteTranslucent") {
            EXPECT_EQ(ColorDictionary::At(i).alpha(), 255) << keys[i].toStdString();
        }
        EXPECT_EQ(ColorDictionary::Value(keys[i]), ColorDictionary::At(i));
    }
    // An unknown key and the empty key give no colour: Contains is false and Value returns an
    // invalid QColor.
    EXPECT_FALSE(ColorDictionary::Contains("AccentColor"));
    EXPECT_FALSE(ColorDictionary::Value("").isValid());
}

TEST(SharedGlyphs, FiftyNineDistinctGlyphsOfTheBundledFont)
{
    const QStringList keys = StringDictionary::Keys();
    ASSERT_EQ(keys.size(), 59);
    EXPECT_EQ(QSet<QString>(keys.begin(), keys.end()).size(), 59);
    QSet<QString> values;
    // The font is loaded from the module's resources, so this also checks that it was bundled.
    QRawFont font(QStringLiteral(":/qt/qml/FieldClient/Shared/fonts/materialdesignicons-webfont.ttf"), 20);
    ASSERT_TRUE(font.isValid()) << "the glyph font is not in the module's resources";
    for (const QString& key : keys) {
        const QString glyph = StringDictionary::Value(key);
        values.insert(glyph);
        // Each glyph must be exactly one code point. toUcs4 counts a character outside the BMP
        // once, although it takes two UTF-16 units.
        ASSERT_EQ(glyph.toUcs4().size(), 1) << key.toStdString();
        EXPECT_TRUE(font.supportsCharacter(glyph.toUcs4().first())) << key.toStdString();
    }
    // Values are distinct too, so no two keys show the same icon.
    EXPECT_EQ(values.size(), 59);
    EXPECT_EQ(keys.indexOf("TileArrowGlyph"), 21);
    EXPECT_EQ(keys.indexOf("RecordTabsGlyph"), 58);
    // An unknown key gives a null QString, not merely an empty one.
    EXPECT_TRUE(StringDictionary::Value("NoSuchGlyph").isNull());
}

TEST(SharedTypography, NamedValuesAreFixedAndDistinctWhereTheyMustBe)
{
    // create takes the two engine pointers of a QML singleton factory; here both are null, and the
    // test owns and deletes the result.
    Typography* t = Typography::create(nullptr, nullptr);
    QSet<qreal> sizes;
    for (const char* name : {"FontSizeA", "FontSizeB", "FontSizeC", "FontSizeD", "FontSizeE", "FontSizeF", "FontSizeG"})
        sizes.insert(t->property(name).toReal());
    // 12 joins the seven named sizes and the set must reach eight, so no named size equals another
    // or 12.
    sizes.insert(12);
    EXPECT_EQ(sizes.size(), 8);
    EXPECT_NE(t->property("AlignmentA").toInt(), t->property("AlignmentB").toInt());
    // Family D is the icon font, and that family must be registered in the font database.
    EXPECT_EQ(Typography::FontFamilyD(), Typography::IconFontFamily());
    EXPECT_TRUE(QFontDatabase::families().contains(Typography::IconFontFamily()));
    QSet<QString> names;
    // Named colours A to F must be valid colour names and all different.
    for (QChar letter : QStringLiteral("ABCDEF")) {
        names.insert(Typography::NamedColorName(letter));
        EXPECT_TRUE(QColor::isValidColorName(Typography::NamedColorName(letter)));
    }
    EXPECT_EQ(names.size(), 6);
    // Named values are constants: QML cannot change them.
    const QMetaObject* meta = t->metaObject();
    // Starting at propertyOffset checks only Typography's own properties, not QObject's writable
    // objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        EXPECT_FALSE(meta->property(i).isWritable()) << meta->property(i).name();
    delete t;
}

// Until start-up writes the theme, the label colour holds named colour B (DarkGray, not Qt's
// darker darkGray) and the seven others named colour A.
TEST(SharedThemeTable, PlaceholdersAreTheNamedColours)
{
    EXPECT_EQ(Theme::Placeholder(Theme::Key::LabelTextColor), Typography::NamedColorB());
    EXPECT_EQ(Theme::Placeholder(Theme::Key::LabelTextColor).name(), QStringLiteral("#a9a9a9"));
    // Every key from SurfaceColor up to Count holds named colour A; LabelTextColor must lie
    // outside that range, since it holds B.
    for (int key = int(Theme::Key::SurfaceColor); key < int(Theme::Key::Count); ++key)
        EXPECT_EQ(Theme::Placeholder(Theme::Key(key)), Typography::NamedColorA()) << Theme::KeyName(Theme::Key(key)).toStdString();
}

TEST(SharedThemeTable, DarkAndLightColumnsFromThePalette)
{
    Theme* theme = Theme::Instance();
    // ApplyTheme writes the chosen column into the shared instance, and the getters read what was
    // written last.
    uitest::ApplyTheme(true);
    EXPECT_EQ(theme->SurfaceColor(), QColor("#303030"));
    EXPECT_EQ(theme->SecondarySurfaceColor(), QColor("#4A515E"));
    // In dark the card surface reuses the secondary surface; in light it matches the main surface
    // instead.
    EXPECT_EQ(theme->CardSurfaceColor(), theme->SecondarySurfaceColor());
    EXPECT_EQ(theme->PrimaryTextColor(), QColor("#EBECEF"));
    EXPECT_EQ(theme->SecondaryTextColor(), QColor("#B2B8C2"));
    EXPECT_EQ(theme->TertiaryTextColor(), QColor("#959EAC"));
    EXPECT_EQ(theme->PageBackgroundColor(), QColor("#303030"));
    EXPECT_EQ(theme->LabelTextColor(), QColor(ThemeTable::DarkLabelTextColor));

    // Same keys, light column; the secondary and tertiary colours swap roles between the two
    // columns.
    uitest::ApplyTheme(false);
    EXPECT_EQ(theme->SurfaceColor(), QColor("#FFFFFF"));
    EXPECT_EQ(theme->SecondarySurfaceColor(), QColor("#EBECEF"));
    EXPECT_EQ(theme->CardSurfaceColor(), QColor("#FFFFFF"));
    EXPECT_EQ(theme->PrimaryTextColor(), QColor("#333942"));
    EXPECT_EQ(theme->SecondaryTextColor(), QColor("#788396"));
    EXPECT_EQ(theme->TertiaryTextColor(), QColor("#4A515E"));
    EXPECT_EQ(theme->PageBackgroundColor(), QColor("#EBECEF"));
    EXPECT_EQ(theme->LabelTextColor(), QColor(ThemeTable::LightLabelTextColor));
    EXPECT_EQ(ThemeTable::LightLabelTextColor, ChartTexts::ChartTextColorText); // labels match chart texts
}

class SharedDictionariesInQml : public UiTest
{
};

TEST_F(SharedDictionariesInQml, SingletonsReadByKey)
{
    quicktest::Scene scene(QSize(200, 60));
    ASSERT_TRUE(Load(scene, R"(
        Item {
            property color primary: ColorDictionary.Primary
            property color grey1: ColorDictionary.Grey1
            property string arrow: StringDictionary.TileArrowGlyph
            property real sizeA: Typography.FontSizeA
            property string iconFamily: Typography.IconFontFamily
            Label { objectName: "glyph"; text: StringDictionary.TileArrowGlyph
                    font { family: Typography.IconFontFamily; pixelSize: 40 } color: "black" }
        })"));
    QObject* root = scene.RootObject();
    EXPECT_EQ(root->property("primary").value<QColor>(), QColor("#2196F3"));
    EXPECT_EQ(root->property("grey1").value<QColor>(), QColor("#F6F7F8"));
    EXPECT_EQ(root->property("arrow").toString(), StringDictionary::TileArrowGlyph());
    // FontSizeA is 14, which the size test above shows is not 12.
    EXPECT_EQ(root->property("sizeA").toReal(), 14);
    // The glyph label draws a pictogram: ink in the glyph's box, far wider than a hairline.
    QQuickItem* glyph = scene.FindItem("glyph");
    ASSERT_TRUE(glyph);
    // At pixel size 40 the label is sized by the glyph, so it is wider than 15.
    EXPECT_GT(glyph->width(), 15);
    // The label has no position of its own, so its box starts at the origin of the grabbed image.
    const QImage image = scene.Grab();
    int ink = 0;
    // Counts pixels darker than mid-grey (qGray below 128) within the label's box; the glyph is
    // drawn black.
    for (int y = 0; y < int(glyph->height()); ++y)
        for (int x = 0; x < int(glyph->width()); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 40);
}

} // namespace
