/*
 * Recognises a BorderlessPicker, removes the native border and, while no item is chosen, shows the
 * picker's title as the placeholder in its title colour. The picker is kept in a guarded pointer
 * once identified and is read only through its QML properties.
 */
#include "BorderlessPickerRenderer.h"

#include <QColor>
#include <QMetaObject>
#include <QVariant>

bool BorderlessPickerRenderer::IsBorderlessPicker(const QObject* element)
{
    if (!element)
        return false;
    // QML types get generated class names such as "BorderlessPicker_QMLTYPE_7".
    for (const QMetaObject* meta = element->metaObject(); meta; meta = meta->superClass()) {
        const QLatin1String name(meta->className());
        if (name == QLatin1String("BorderlessPicker") || name.startsWith(QLatin1String("BorderlessPicker_QML")))
            return true;
    }
    return false;
}

void BorderlessPickerRenderer::StorePicker()
{
    if (IsBorderlessPicker(Element()))
        m_picker = Element();
}

void BorderlessPickerRenderer::OnElementChanged(QObject* oldElement, QObject* newElement)
{
    PickerRenderer::OnElementChanged(oldElement, newElement);
    if (!Control() || !newElement)
        return;
    Control()->SetBorderStyle(NativeTextField::BorderStyle::None);
    StorePicker();
    // An element without currentIndex reads as 0 here and keeps the base placeholder.
    if (newElement->property("currentIndex").toInt() <= -1)
        UpdatePlaceholder();
}

void BorderlessPickerRenderer::OnElementPropertyChanged(const QString& name)
{
    PickerRenderer::OnElementPropertyChanged(name);
    // Only titleColor changes redraw the placeholder, and only once a picker has been stored.
    if (m_picker && name == WatchedProperty)
        UpdatePlaceholder();
}

void BorderlessPickerRenderer::UpdatePlaceholder()
{
    if (!m_picker)
        StorePicker();
    if (!m_picker || !Control())
        return;
    const QVariant title = m_picker->property("title");
    if (!title.isValid() || title.toString().isNull())
        return; // no title: the base renderer's placeholder stays
    // The plain text is set first; the attributed call then reads it back and adds the colour.
    Control()->SetPlaceholder(title.toString());
    const QColor color = m_picker->property("titleColor").value<QColor>();
    Control()->SetAttributedPlaceholder({Control()->Placeholder(), ToNativeColor(color)});
}
