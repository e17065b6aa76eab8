/*
 * Applies NativeTextField calls to a QML TextField through its properties. The field is held by a
 * guarded pointer, so once it is gone every call does nothing and reads answer empty.
 */
#include "QuickTextField.h"

#include <QColor>
#include <QQmlProperty>

QuickTextField::QuickTextField(QQuickItem* field)
    : m_field(field)
{
}

void QuickTextField::SetBorderStyle(BorderStyle style)
{
    // Kept even when there is no background, so GetBorderStyle still answers the requested style.
    m_borderStyle = style;
    QObject* background = m_field ? m_field->property("background").value<QObject*>() : nullptr;
    if (!background)
        return;
    // None gives width 0, Bezel 2, Line and RoundedRect 1; only RoundedRect touches the radius, so
    // it stays as it was for other styles.
    const int width = style == BorderStyle::None ? 0 : style == BorderStyle::Bezel ? 2 : 1;
    QQmlProperty(background, QStringLiteral("border.width")).write(width);
    if (style == BorderStyle::RoundedRect)
        QQmlProperty(background, QStringLiteral("radius")).write(5);
}

void QuickTextField::SetPlaceholder(const QString& text)
{
    if (m_field)
        m_field->setProperty("placeholderText", text);
}

QString QuickTextField::Placeholder() const
{
    return m_field ? m_field->property("placeholderText").toString() : QString();
}

void QuickTextField::SetAttributedPlaceholder(const AttributedString& text)
{
    if (!m_field)
        return;
    m_field->setProperty("placeholderText", text.Text);
    if (text.ForegroundColor)
        m_field->setProperty("placeholderTextColor", *text.ForegroundColor);
}

NativeTextField::AttributedString QuickTextField::AttributedPlaceholder() const
{
    if (!m_field)
        return {};
    return {m_field->property("placeholderText").toString(), m_field->property("placeholderTextColor").value<QColor>()};
}
