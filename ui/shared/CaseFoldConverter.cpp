#include "CaseFoldConverter.h"

#include <QQmlEngine>

namespace {

// QML's undefined arrives as an invalid variant, null as a nullptr.
bool IsNone(const QVariant& value)
{
    return !value.isValid() || value.metaType() == QMetaType::fromType<std::nullptr_t>();
}

} // namespace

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
    if (IsNone(value))
        return QVariant::fromValue(nullptr);
    return value;
}

QVariant CaseFoldConverter::ConvertBack(const QVariant&)
{
    return QVariant::fromValue(nullptr);
}
