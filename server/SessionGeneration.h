#pragma once

#include <QtGlobal>

// Counts sign-outs. Work started for one session captures the count and, right before it
// writes, checks that it is still current: a signed-out session's work then writes nothing.
namespace SessionGeneration {

quint64 Current();
bool IsCurrent(quint64 captured);
void Advance(); // the sign-out calls this before it clears the local data

} // namespace SessionGeneration
