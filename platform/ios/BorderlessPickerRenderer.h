#pragma once

#include "ViewRenderer.h"

// Draws a BorderlessPicker without a border and, while nothing is selected, shows its title as
// the native placeholder in the picker's title colour. The element is read through its QML
// properties: currentIndex, title and titleColor (the one watched property).
class BorderlessPickerRenderer : public PickerRenderer
{
    Q_OBJECT

public:
    static inline const QString WatchedProperty = QStringLiteral("titleColor");

    using PickerRenderer::PickerRenderer;

    // The picker stored on first need; null until then or when the element is no picker.
    QObject* Picker() const { return m_picker; }
    void UpdatePlaceholder();

    // True for a BorderlessPicker and for types built on it.
    static bool IsBorderlessPicker(const QObject* element);

protected:
    void OnElementChanged(QObject* oldElement, QObject* newElement) override;
    void OnElementPropertyChanged(const QString& name) override;

private:
    void StorePicker();

    QPointer<QObject> m_picker;
};
