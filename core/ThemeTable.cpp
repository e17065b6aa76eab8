/*
 * Turns a theme key and a dark or light choice into a colour, and writes one whole set into the
 * Theme singleton. Value reads the key's palette name as a property of the given palette object,
 * or uses the fixed label text when the row holds nullptr; Apply runs Value over every key in
 * order.
 */
#include "ThemeTable.h"

#include <QVariant>

namespace ThemeTable {

namespace {

struct Entry
{
    const char* dark;
    const char* light;
};

// Indexed by Theme::Key.
const Entry kEntries[] = {
    {nullptr, nullptr},       // LabelTextColor
    {"DarkGrey", "White"},    // SurfaceColor
    {"Grey8", "Grey2"},       // SecondarySurfaceColor
    {"Grey8", "White3"},      // CardSurfaceColor
    {"Grey4", "Grey6"},       // SecondaryTextColor
    {"Grey2", "Grey9"},       // PrimaryTextColor
    {"Grey5", "Grey8"},       // TertiaryTextColor
    {"DarkGrey", "Grey2"},    // PageBackgroundColor
};
static_assert(std::size(kEntries) == size_t(Theme::Key::Count));

const char* const kNamedColors[] = {"White", "DarkGray", "WhiteSmoke", "Transparent", "LightGray", "Gray"};

} // namespace

QString NamedColorName(QChar letter)
{
    const int i = letter.unicode() - 'A';
    // 'A' gives index 0; a letter past 'F', or one below 'A' that gives a negative index, yields
    // an empty text.
    return i >= 0 && i < int(std::size(kNamedColors)) ? QString::fromLatin1(kNamedColors[i]) : QString();
}

const char* PaletteKey(Theme::Key key, bool dark)
{
    const Entry& entry = kEntries[int(key)];
    return dark ? entry.dark : entry.light;
}

QColor Value(Theme::Key key, bool dark, const QObject* palette)
{
    const char* paletteKey = PaletteKey(key, dark);
    if (!paletteKey)
        return QColor::fromString(dark ? DarkLabelTextColor : LightLabelTextColor);
    return palette ? palette->property(paletteKey).value<QColor>() : QColor();
}

void Apply(bool dark, const QObject* palette)
{
    for (int key = 0; key < int(Theme::Key::Count); ++key) {
        const QColor color = Value(Theme::Key(key), dark, palette);
        // An invalid colour, from a null palette or a property it lacks, is skipped, so that key
        // keeps its earlier value.
        if (color.isValid())
            Theme::Instance()->SetColor(Theme::Key(key), color);
    }
}

} // namespace ThemeTable
