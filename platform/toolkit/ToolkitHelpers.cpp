/*
 * Writes an object's property by name through QObject::setProperty; null fails.
 */
#include "ToolkitHelpers.h"

bool ToolkitHelpers::writeKeepingBinding(QObject* object, const QString& property, const QVariant& value)
{
    return object && object->setProperty(property.toUtf8().constData(), value);
}
