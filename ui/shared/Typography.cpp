/*
 * Supplies the static values behind the Typography singleton. The text families A, B, C and E all
 * return one family name, and the glyph family comes from registering the bundled font once. The
 * line height is chosen per platform at compile time, and the named colours are parsed from the
 * names ThemeTable gives for each letter. Horizontal and Vertical translate the layout words into
 * Qt alignment flags.
 */
#include "Typography.h"

#include "core/ThemeTable.h"

#include <QFontDatabase>
#include <QQmlEngine>

namespace {

// Where the build puts the glyph font inside the module's resources.
const QString IconFontResource = QStringLiteral(":/qt/qml/FieldClient/Shared/fonts/materialdesignicons-webfont.ttf");
// The family inside that file; also what an installed copy of the font answers to.
const QString IconFontFallbackFamily = QStringLiteral("Material Design Icons");
const QString TextFamily = QStringLiteral("DejaVu Sans");

} // namespace

Typography::Typography(QObject* parent)
    : QObject(parent)
{
}

Typography* Typography::create(QQmlEngine* engine, QJSEngine*)
{
    return new Typography(engine); // stateless: one per engine is fine
}

QString Typography::FontFamilyA() { return TextFamily; }
QString Typography::FontFamilyB() { return TextFamily; }
QString Typography::FontFamilyC() { return TextFamily; }
QString Typography::FontFamilyE() { return TextFamily; }

QString Typography::IconFontFamily()
{
    // The lambda runs only on the first call, and later calls return the cached name without
    // adding the font again; if loading fails or the file reports no family, the installed family
    // name is used instead.
    static const QString family = [] {
        const int id = QFontDatabase::addApplicationFont(IconFontResource);
        const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
        return families.isEmpty() ? IconFontFallbackFamily : families.first();
    }();
    return family;
}

qreal Typography::LineHeight()
{
#ifdef Q_OS_ANDROID
    return AndroidLineHeight();
#else
    return DefaultLineHeight();
#endif
}

QString Typography::NamedColorName(QChar letter)
{
    return ThemeTable::NamedColorName(letter);
}

// A name that QColor::fromString cannot parse gives an invalid colour for that property.
QColor Typography::NamedColorA() { return QColor::fromString(NamedColorName('A')); }
QColor Typography::NamedColorB() { return QColor::fromString(NamedColorName('B')); }
QColor Typography::NamedColorC() { return QColor::fromString(NamedColorName('C')); }
QColor Typography::NamedColorD() { return QColor::fromString(NamedColorName('D')); }
QColor Typography::NamedColorE() { return QColor::fromString(NamedColorName('E')); }
QColor Typography::NamedColorF() { return QColor::fromString(NamedColorName('F')); }

int Typography::Horizontal(int word)
{
    // Fill and any unrecognised number fall to the default, so they align to the left here and to
    // the top in Vertical.
    switch (word) {
    case Center: return Qt::AlignHCenter;
    case End: return Qt::AlignRight;
    default: return Qt::AlignLeft;
    }
}

int Typography::Vertical(int word)
{
    switch (word) {
    case Center: return Qt::AlignVCenter;
    case End: return Qt::AlignBottom;
    default: return Qt::AlignTop;
    }
}
