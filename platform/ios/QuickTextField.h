#pragma once

#include "NativeTextField.h"

#include <QPointer>
#include <QQuickItem>

// The native text field of the desktop head: a QML TextField. Border styles show on its
// background (a Rectangle with a border); placeholders are its placeholder text and colour.
class QuickTextField : public NativeTextField
{
public:
    explicit QuickTextField(QQuickItem* field);

    void SetBorderStyle(BorderStyle style) override;
    BorderStyle GetBorderStyle() const override { return m_borderStyle; }
    void SetPlaceholder(const QString& text) override;
    QString Placeholder() const override;
    void SetAttributedPlaceholder(const AttributedString& text) override;
    AttributedString AttributedPlaceholder() const override;

    QQuickItem* Field() const { return m_field; }

private:
    QPointer<QQuickItem> m_field;
    BorderStyle m_borderStyle = BorderStyle::None;
};
