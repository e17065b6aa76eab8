/*
 * Keeps one process-wide atomic counter. Advance increments it, and work compares the value it
 * captured earlier with Current.
 */
#include "SessionGeneration.h"

#include <atomic>

namespace SessionGeneration {

namespace {
std::atomic<quint64> generation{0};
}

quint64 Current()
{
    return generation.load(std::memory_order_acquire);
}

bool IsCurrent(quint64 captured)
{
    return Current() == captured;
}

void Advance()
{
    generation.fetch_add(1, std::memory_order_acq_rel);
}

} // namespace SessionGeneration
