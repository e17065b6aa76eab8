/*
 * A fixed table of named colours, shared by C++ and QML through one process-wide instance. Index
 * lookups, the key list and key lookups all read the same static table, built on first use, so
 * positions and keys stay matched. An unknown key or an index outside 0 to Count-1 answers an
 * invalid QColor.
 */
#include "ColorDictionary.h"

#include <QQmlEngine>

namespace {

struct ColorEntry
{
    const char* key;
    QColor color;
};

// Dictionary order. Equal colours stay separate keys: each is referred to on its own.
// The one named entry is keyed by its colour's name (Typography.NamedColorD).
const ColorEntry* ColorEntries()
{
    // Sized by Count, which bounds every loop and index check below; for example At(11) reads the
    // twelfth entry, Transparent.
    static const ColorEntry entries[ColorDictionary::Count] = {
        {"Violet", QColor::fromString("#7644AD")},
        {"Green", QColor::fromString("#7ED321")},
        {"Red", QColor::fromString("#FF4A4A")},
        {"Coral", QColor::fromString("#FF844A")},
        {"SkyBlue", QColor::fromString("#4ACAFF")},
        {"Blue", QColor::fromString("#567CD7")},
        {"Primary", QColor::fromString("#2196F3")},
        {"Accent", QColor::fromString("#F95724")},
        {"Orange", QColor::fromString("#FA8B37")},
        {"DarkGrey", QColor::fromString("#303030")},
        {"White", QColor::fromString("#FFFFFF")},
        {"Transparent", QColor(Qt::transparent)},
        {"Grey1", QColor::fromString("#F6F7F8")},
        {"Grey2", QColor::fromString("#EBECEF")},
        {"Grey3", QColor::fromString("#CED2D9")},
        {"Grey4", QColor::fromString("#B2B8C2")},
        {"Grey5", QColor::fromString("#959EAC")},
        {"Grey6", QColor::fromString("#788396")},
        {"Grey7", QColor::fromString("#606A7B")},
        {"Grey8", QColor::fromString("#4A515E")},
        {"Grey9", QColor::fromString("#333942")},
        {"Black", QColor::fromString("#000000")},
        {"White2", QColor::fromString("#FFFFFF")},
        {"White3", QColor::fromString("#FFFFFF")},
        {"White4", QColor::fromString("#FFFFFF")},
        {"Grey1Alt", QColor::fromString("#F6F7F8")},
        {"WhiteTranslucent", QColor::fromString("#A0FFFFFF")}};
    return entries;
}

} // namespace

ColorDictionary::ColorDictionary(QObject* parent)
    : QObject(parent)
{
}

ColorDictionary* ColorDictionary::Instance()
{
    // Never deleted, so the pointer QML and C++ hold stays valid until the process ends.
    static ColorDictionary* palette = new ColorDictionary; // lives as long as the process
    return palette;
}

ColorDictionary* ColorDictionary::create(QQmlEngine*, QJSEngine*)
{
    ColorDictionary* palette = Instance();
    // CppOwnership stops the QML engine from deleting the instance that Instance() also hands to
    // C++ code.
    QQmlEngine::setObjectOwnership(palette, QQmlEngine::CppOwnership);
    return palette;
}

QColor ColorDictionary::At(int index)
{
    return index >= 0 && index < Count ? ColorEntries()[index].color : QColor();
}

QStringList ColorDictionary::Keys()
{
    QStringList keys;
    // Keys come out in table order, so position i in the list matches At(i).
    for (int i = 0; i < Count; ++i)
        keys << QString::fromLatin1(ColorEntries()[i].key);
    return keys;
}

// A linear, case-sensitive scan that answers the first exact match; "White" and "White2" are
// separate keys even though both hold the same colour.
QColor ColorDictionary::Value(const QString& key)
{
    for (int i = 0; i < Count; ++i)
        if (key == QLatin1String(ColorEntries()[i].key))
            return ColorEntries()[i].color;
    return QColor();
}
