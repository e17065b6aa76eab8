/*
 * Keeps the last border and placeholder values and logs one readable line per setter, for tests to
 * compare against.
 */
#include "RecordingTextField.h"

namespace {

QString StyleName(NativeTextField::BorderStyle style)
{
    switch (style) {
    case NativeTextField::BorderStyle::None: return QStringLiteral("None");
    case NativeTextField::BorderStyle::Line: return QStringLiteral("Line");
    case NativeTextField::BorderStyle::Bezel: return QStringLiteral("Bezel");
    case NativeTextField::BorderStyle::RoundedRect: return QStringLiteral("RoundedRect");
    }
    // Reached only for a value outside the four named styles, giving an empty name.
    return QString();
}

} // namespace

void RecordingTextField::SetBorderStyle(BorderStyle style)
{
    m_borderStyle = style;
    Calls << QStringLiteral("border ") + StyleName(style);
}

void RecordingTextField::SetPlaceholder(const QString& text)
{
    m_placeholder = text;
    m_attributed = {text, std::nullopt}; // as UIKit does: a plain placeholder drops the attributes
    Calls << QStringLiteral("placeholder ") + text;
}

void RecordingTextField::SetAttributedPlaceholder(const AttributedString& text)
{
    m_attributed = text;
    // The plain placeholder follows the attributed text, and the colour is logged as #AARRGGBB.
    m_placeholder = text.Text;
    QString line = QStringLiteral("attributedPlaceholder ") + text.Text;
    if (text.ForegroundColor)
        line += QLatin1Char(' ') + text.ForegroundColor->name(QColor::HexArgb);
    Calls << line;
}
