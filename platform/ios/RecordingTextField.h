#pragma once

#include "NativeTextField.h"

#include <QStringList>

// A native text field that keeps its state and writes one line per call, for tests.
class RecordingTextField : public NativeTextField
{
public:
    void SetBorderStyle(BorderStyle style) override;
    BorderStyle GetBorderStyle() const override { return m_borderStyle; }
    void SetPlaceholder(const QString& text) override;
    QString Placeholder() const override { return m_placeholder; }
    void SetAttributedPlaceholder(const AttributedString& text) override;
    AttributedString AttributedPlaceholder() const override { return m_attributed; }

    // "border None", "placeholder Title", "attributedPlaceholder Title #ff606a7b", ...
    QStringList Calls;

private:
    // What a fresh UITextField has before any renderer touches it.
    BorderStyle m_borderStyle = BorderStyle::RoundedRect;
    QString m_placeholder;
    AttributedString m_attributed;
};
