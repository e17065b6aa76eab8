#pragma once

#include "platform/services/PlatformInfo.h"

#include <QtQml/qqmlregistration.h>

// QML sees the one PlatformInfo as the `Platform` singleton (Platform.DarkMode, ...).
struct PlatformForeign
{
    Q_GADGET
    QML_FOREIGN(PlatformInfo)
    QML_NAMED_ELEMENT(Platform)
    QML_SINGLETON
};
