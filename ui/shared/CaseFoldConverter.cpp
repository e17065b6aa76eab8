/*
 * The QML singleton that shows texts in the case that list searches fold to. Convert folds only
 * values that are strings, maps QML's none to null and passes anything else through unchanged;
 * ConvertBack always answers null.
 */
#include "CaseFoldConverter.h"
#include "QmlValue.h"

#include <QQmlEngine>

CaseFoldConverter::CaseFoldConverter(QObject* parent)
    : QObject(parent)
{
}

CaseFoldConverter* CaseFoldConverter::create(QQmlEngine* engine, QJSEngine*)
{
    return new CaseFoldConverter(engine);
}

QVariant CaseFoldConverter::Convert(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QString>())
        return Fold(value.toString());
    if (IsQmlNone(value))
        return QVariant::fromValue(nullptr);
    return value;
}

QVariant CaseFoldConverter::ConvertBack(const QVariant&)
{
    return QVariant::fromValue(nullptr);
}
