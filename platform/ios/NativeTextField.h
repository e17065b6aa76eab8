#pragma once

#include <QColor>
#include <QString>

#include <optional>

// The small part of the platform's native text field that the borderless renderers use.
// On iOS it wraps a UITextField; on the desktop a QML text field (QuickTextField); in tests a
// recording double (RecordingTextField).
class NativeTextField
{
public:
    enum class BorderStyle { None, Line, Bezel, RoundedRect };

    // A text with attributes; the renderers give at most a foreground colour.
    struct AttributedString
    {
        QString Text;
        std::optional<QColor> ForegroundColor;
        bool operator==(const AttributedString&) const = default;
    };

    virtual ~NativeTextField() = default;

    virtual void SetBorderStyle(BorderStyle style) = 0;
    virtual BorderStyle GetBorderStyle() const = 0;
    virtual void SetPlaceholder(const QString& text) = 0;
    virtual QString Placeholder() const = 0;
    virtual void SetAttributedPlaceholder(const AttributedString& text) = 0;
    virtual AttributedString AttributedPlaceholder() const = 0;
};

// The toolkit's colour as the platform's colour (UIColor on iOS); both are RGBA here.
inline QColor ToNativeColor(const QColor& color)
{
    return color.toRgb();
}
