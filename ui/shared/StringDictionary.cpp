/*
 * Holds the glyph table behind StringDictionary: each entry pairs a key with one code point, and
 * At turns the entry at an index into a one-character string. Value searches the keys in order and
 * delegates to At, and Keys lists them in table order. The table's order is therefore what the
 * header's accessor indices refer to.
 */
#include "StringDictionary.h"

#include <QQmlEngine>

namespace {

struct GlyphEntry
{
    const char* key;
    char32_t glyph; // code point in the glyph font's private-use area
};

// Sized by Count, so adding an entry means raising Count in the header too; an initializer longer
// than Count fails to compile.
const GlyphEntry GlyphEntries[StringDictionary::Count] = {
    {"IconGlyph01", 0xF2DC},
    {"IconGlyph02", 0xF00E},
    {"IconGlyph03", 0xF09A},
    {"IconGlyph04", 0xF0C0},
    {"IconGlyph05", 0xF0D6},
    {"IconGlyph06", 0xF0EC},
    {"IconGlyph07", 0xF0F6},
    {"IconGlyph08", 0xF100},
    {"IconGlyph09", 0xF110},
    {"IconGlyph10", 0xF114},
    {"IconGlyph11", 0xF128},
    {"IconGlyph12", 0xF12A},
    {"IconGlyph13", 0xF12B},
    {"IconGlyph14", 0xF12C},
    {"IconGlyph15", 0xF146},
    {"IconGlyph16", 0xF150},
    {"TileIconGlyphA", 0xF4E6},
    {"IconGlyph18", 0xF21A},
    {"IconGlyph19", 0xF167},
    {"IconGlyph20", 0xF188},
    {"IconGlyph21", 0xF199},
    {"TileArrowGlyph", 0xF142},
    {"RowIconGlyphB", 0xF1D7},
    {"IconGlyph24", 0xF1A6},
    {"IconGlyph25", 0xF1B3},
    {"IconGlyph26", 0xF159},
    {"IconGlyph27", 0xF1DA},
    {"IconGlyph28", 0xF1E7},
    {"MonthSummaryGlyph", 0xF0ED},
    {"IconGlyph30", 0xF1EE},
    {"RowIconGlyphA", 0xF004},
    {"IconGlyph32", 0xF206},
    {"IconGlyph33", 0xF349},
    {"IconGlyph34", 0xF232},
    {"IconGlyph35", 0xF23B},
    {"IconGlyph36", 0xF009},
    {"IconGlyph37", 0xF24B},
    {"IconGlyph38", 0xF27B},
    {"IconGlyph39", 0xF2D1},
    {"IconGlyph40", 0xF2DA},
    {"TileIconGlyphB", 0xF1B8},
    {"IconGlyph42", 0xF2FC},
    {"IconGlyph43", 0xF306},
    {"IconGlyph44", 0xF315},
    {"IconGlyph45", 0xF328},
    {"IconGlyph46", 0xF335},
    {"IconGlyph47", 0xF33E},
    {"AddEntryGlyph", 0xF415},
    {"IconGlyph49", 0xF343},
    {"IconGlyph50", 0xF34D},
    {"IconGlyph51", 0xF3EB},
    {"IconGlyph52", 0xF3F2},
    {"IconGlyph53", 0xF35D},
    {"RowIconGlyphC", 0xF34E},
    {"IconGlyph55", 0xF450},
    {"MenuGlyph", 0xF570},
    {"IconGlyph57", 0xF026},
    {"LookupButtonGlyph", 0xF279},
    {"RecordTabsGlyph", 0xF14E}};

} // namespace

StringDictionary::StringDictionary(QObject* parent)
    : QObject(parent)
{
}

StringDictionary* StringDictionary::create(QQmlEngine* engine, QJSEngine*)
{
    return new StringDictionary(engine);
}

QString StringDictionary::At(int index)
{
    // Any index outside 0 to Count - 1 gives a null QString, the same miss signal Value returns.
    if (index < 0 || index >= Count)
        return QString();
    const char32_t glyph = GlyphEntries[index].glyph;
    // fromUcs4 with length 1 converts the single 32-bit code point into UTF-16 text.
    return QString::fromUcs4(&glyph, 1);
}

QStringList StringDictionary::Keys()
{
    QStringList keys;
    for (const GlyphEntry& entry : GlyphEntries)
        keys << QString::fromLatin1(entry.key);
    return keys;
}

QString StringDictionary::Value(const QString& key)
{
    // Comparison is exact and case-sensitive, and the first matching entry wins, so a duplicated
    // key would hide its later copy.
    for (int i = 0; i < Count; ++i)
        if (key == QLatin1String(GlyphEntries[i].key))
            return At(i);
    // A miss returns a null string rather than an empty one, which Contains tells apart with
    // isNull.
    return QString();
}
