/*
 * Binds a renderer to one element at a time: SetElement swaps the element and reconnects to its
 * notify signals, and OnNotify turns each signal back into property names for
 * OnElementPropertyChanged.
 */
#include "ViewRenderer.h"

#include <QMetaMethod>
#include <QMetaProperty>

ViewRenderer::ViewRenderer(QObject* parent)
    : QObject(parent)
{
}

ViewRenderer::~ViewRenderer()
{
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
}

void ViewRenderer::SetNativeControl(std::unique_ptr<NativeTextField> control)
{
    m_control = std::move(control);
}

void ViewRenderer::SetElement(QObject* element)
{
    // The old element is handed on so subclasses can see what was replaced.
    QObject* old = m_element;
    m_element = element;
    OnElementChanged(old, element);
}

void ViewRenderer::ElementPropertyChanged(const QString& name)
{
    OnElementPropertyChanged(name);
}

void ViewRenderer::OnElementChanged(QObject*, QObject* newElement)
{
    for (const auto& connection : m_connections)
        QObject::disconnect(connection);
    m_connections.clear();
    if (!newElement)
        return;
    // Every notify signal of the element tells which of its properties changed.
    const QMetaObject* meta = newElement->metaObject();
    const QMetaMethod onNotify = ViewRenderer::staticMetaObject.method(ViewRenderer::staticMetaObject.indexOfSlot("OnNotify()"));
    // Several properties may share one notify signal; each signal is connected once, so one
    // emission reaches OnNotify once.
    QList<int> seen;
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.hasNotifySignal() || seen.contains(property.notifySignalIndex()))
            continue;
        seen << property.notifySignalIndex();
        m_connections.push_back(QObject::connect(newElement, property.notifySignal(), this, onNotify));
    }
}

void ViewRenderer::OnElementPropertyChanged(const QString&)
{
}

void ViewRenderer::OnNotify()
{
    QObject* element = sender();
    // Signals from an element that has since been replaced are ignored.
    if (!element || element != m_element)
        return;
    const int signal = senderSignalIndex();
    const QMetaObject* meta = element->metaObject();
    // All properties sharing the emitted signal are reported, one name each.
    for (int i = 0; i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (property.hasNotifySignal() && property.notifySignalIndex() == signal)
            ElementPropertyChanged(QString::fromLatin1(property.name()));
    }
}
