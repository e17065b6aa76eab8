#pragma once

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// Re-formats a text that holds a number: read as a 32-bit float in the current locale, written
// with the amount format of the breakdown rows (Formats::FormatAmount). No way back.
class FloatTextConverter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static FloatTextConverter* create(QQmlEngine*, QJSEngine*);

    // None gives none (null); a value whose text parses gives the formatted text; any other
    // value comes back unchanged (the value itself, not its text).
    Q_INVOKABLE static QVariant Convert(const QVariant& value);
    // Always none.
    Q_INVOKABLE static QVariant ConvertBack(const QVariant& value);

private:
    explicit FloatTextConverter(QObject* parent = nullptr);
};
