#pragma once

#include <QVariant>

#include <cstddef>

// QML's undefined arrives as an invalid variant, null as a nullptr: both are no value.
inline bool IsQmlNone(const QVariant& value)
{
    return !value.isValid() || value.metaType() == QMetaType::fromType<std::nullptr_t>();
}
