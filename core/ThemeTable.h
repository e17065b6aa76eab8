#pragma once

#include "Theme.h"

// The dark and the light value of each theme key. Seven come from palette keys (read from the
// palette dictionary by name), the label colour is a colour text of its own.
namespace ThemeTable {

inline const QString DarkLabelTextColor = QStringLiteral("#E4E7EB");
// The same text as the charts' text colour, so labels and chart texts match.
inline const QString LightLabelTextColor = QStringLiteral("#788396");

// The toolkit's named colours 'A' to 'F' by name (the placeholders use A and B); empty for
// any other letter.
QString NamedColorName(QChar letter);

// The palette key of a theme key in one set; nullptr for the label colour.
const char* PaletteKey(Theme::Key key, bool dark);
QColor Value(Theme::Key key, bool dark, const QObject* palette);
// Writes the eight keys of one set in key order.
void Apply(bool dark, const QObject* palette);

} // namespace ThemeTable
