#pragma once

#include <QObject>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>

class QQmlEngine;
class QJSEngine;

// Where a device head hooks its platform renderers into the borderless controls: each
// BorderlessEntry and BorderlessPicker reports itself here once QML has built it.
class RendererHost : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using Attacher = std::function<void(QQuickItem* control, const QString& kind)>;

    static RendererHost* create(QQmlEngine*, QJSEngine*);

    // Replaces the head's attacher; an empty one detaches nothing and attaches nothing more.
    static void SetAttacher(Attacher attacher);

    // Called by the controls: kind is "BorderlessEntry" or "BorderlessPicker".
    Q_INVOKABLE static void Attach(QQuickItem* control, const QString& kind);

private:
    explicit RendererHost(QObject* parent = nullptr);
};
