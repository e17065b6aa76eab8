#include "Ticks.h"

#include <atomic>

namespace {

const qint64 kEpochJulianDay = QDate(1, 1, 1).toJulianDay();
const qint64 kUnixEpochTicks = (QDate(1970, 1, 1).toJulianDay() - kEpochJulianDay) * Ticks::PerDay;

// Asking the system for the local offset costs a time-zone look-up on every call; offsets
// only change on quarter-hour boundaries, so one answer serves until the next boundary.
struct OffsetCache
{
    qint64 validFromMs = 0;
    qint64 validUntilMs = 0;
    int offsetSeconds = 0;
};

int LocalOffsetSeconds(qint64 utcMs)
{
    thread_local OffsetCache cache;
    if (utcMs < cache.validFromMs || utcMs >= cache.validUntilMs) {
        constexpr qint64 quarterHourMs = 15 * 60 * 1000;
        cache.offsetSeconds = QDateTime::fromMSecsSinceEpoch(utcMs, Qt::LocalTime).offsetFromUtc();
        cache.validFromMs = utcMs / quarterHourMs * quarterHourMs;
        cache.validUntilMs = cache.validFromMs + quarterHourMs;
    }
    return cache.offsetSeconds;
}

} // namespace

namespace Ticks {

qint64 FromDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    // The local wall-clock reading: a stored value reads back the same whatever the zone
    // was when it was written.
    if (value.timeSpec() == Qt::LocalTime) {
        const qint64 days = value.date().toJulianDay() - kEpochJulianDay;
        return days * PerDay + qint64(value.time().msecsSinceStartOfDay()) * PerMillisecond;
    }
    const qint64 utcMs = value.toMSecsSinceEpoch();
    return kUnixEpochTicks + (utcMs + qint64(LocalOffsetSeconds(utcMs)) * 1000) * PerMillisecond;
}

QDateTime ToDateTime(qint64 ticks)
{
    if (ticks <= 0)
        return {};
    const qint64 days = ticks / PerDay;
    const qint64 msecs = (ticks % PerDay) / PerMillisecond;
    return QDateTime(QDate::fromJulianDay(kEpochJulianDay + days),
                     QTime::fromMSecsSinceStartOfDay(int(msecs)), Qt::LocalTime);
}

} // namespace Ticks

namespace Clock {

namespace {

std::atomic<qint64> fixedNowTicks{0};

} // namespace

QDateTime Now()
{
    const qint64 fixed = fixedNowTicks.load(std::memory_order_relaxed);
    if (fixed > 0)
        return Ticks::ToDateTime(fixed);
    // A fixed-offset value: as exact as a local one, without a zone look-up per call.
    const qint64 utcMs = QDateTime::currentMSecsSinceEpoch();
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::OffsetFromUTC, LocalOffsetSeconds(utcMs));
}

void SetFixedNow(const QDateTime& now)
{
    fixedNowTicks.store(Ticks::FromDateTime(now), std::memory_order_relaxed);
}

} // namespace Clock
