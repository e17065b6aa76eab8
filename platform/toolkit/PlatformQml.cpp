#include "PlatformQml.h"

#include <QQmlEngine>

PlatformInfo* PlatformInfo::create(QQmlEngine*, QJSEngine*)
{
    // The instance lives for the process: an engine that closes must not delete it.
    PlatformInfo* info = Instance();
    QQmlEngine::setObjectOwnership(info, QQmlEngine::CppOwnership);
    return info;
}
