#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// Small helpers for the toolkit's QML controls.
class ToolkitHelpers : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Toolkit)
    QML_SINGLETON

public:
    // Writes a property the way a C++ setter would: a binding on it stays in place, so a
    // control can show a user's choice while the page keeps its binding to the view model
    // (a JS assignment would delete that binding).
    Q_INVOKABLE static bool writeKeepingBinding(QObject* object, const QString& property, const QVariant& value);
};
