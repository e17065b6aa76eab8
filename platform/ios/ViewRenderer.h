#pragma once

#include "NativeTextField.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>

#include <memory>
#include <vector>

// The toolkit's renderer of one element over a native text field: it gets a new element
// (OnElementChanged) and hears of each changed property of it (OnElementPropertyChanged).
// Subclasses run the base behaviour first. The element is any QObject; its notifying
// properties are reported by name.
class ViewRenderer : public QObject
{
    Q_OBJECT

public:
    explicit ViewRenderer(QObject* parent = nullptr);
    ~ViewRenderer() override;

    // The native control, created by the platform; may stay absent.
    void SetNativeControl(std::unique_ptr<NativeTextField> control);
    NativeTextField* Control() const { return m_control.get(); }

    // Hands over a new element (null detaches) and runs OnElementChanged.
    void SetElement(QObject* element);
    QObject* Element() const { return m_element; }

    // Runs OnElementPropertyChanged; the element's notify signals arrive here too.
    void ElementPropertyChanged(const QString& name);

protected:
    virtual void OnElementChanged(QObject* oldElement, QObject* newElement);
    virtual void OnElementPropertyChanged(const QString& name);

private slots:
    void OnNotify();

private:
    QPointer<QObject> m_element;
    std::unique_ptr<NativeTextField> m_control;
    std::vector<QMetaObject::Connection> m_connections;
};

// The toolkit's entry and picker renderers; their base behaviour is ViewRenderer's.
class EntryRenderer : public ViewRenderer
{
    Q_OBJECT
public:
    using ViewRenderer::ViewRenderer;
};

class PickerRenderer : public ViewRenderer
{
    Q_OBJECT
public:
    using ViewRenderer::ViewRenderer;
};
