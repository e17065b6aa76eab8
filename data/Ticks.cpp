#include "Ticks.h"

#include <QHash>

#include <algorithm>
#include <atomic>

namespace {

const qint64 kEpochJulianDay = QDate(1, 1, 1).toJulianDay();
const qint64 kUnixEpochTicks = (QDate(1970, 1, 1).toJulianDay() - kEpochJulianDay) * Ticks::PerDay;

// Asking the system for the local offset costs a time-zone look-up (a file check) on every
// call; offsets only change on quarter-hour boundaries, so one answer serves a quarter hour.
int LocalOffsetSeconds(qint64 utcMs)
{
    constexpr qint64 quarterHourMs = 15 * 60 * 1000;
    thread_local QHash<qint64, int> offsets;
    const qint64 quarter = utcMs >= 0 ? utcMs / quarterHourMs : (utcMs - quarterHourMs + 1) / quarterHourMs;
    const auto it = offsets.constFind(quarter);
    if (it != offsets.constEnd())
        return *it;
    if (offsets.size() > 200'000)
        offsets.clear();
    const int offset = QDateTime::fromMSecsSinceEpoch(quarter * quarterHourMs, Qt::LocalTime).offsetFromUtc();
    offsets.insert(quarter, offset);
    return offset;
}

constexpr qint64 kMsPerDay = 86'400'000;
const qint64 kUnixEpochJulianDay = QDate(1970, 1, 1).toJulianDay();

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
    return FromWallClock(QDate::fromJulianDay(kEpochJulianDay + days), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

QDateTime FromWallClock(const QDate& date, const QTime& time)
{
    if (!date.isValid() || !time.isValid())
        return {};
    // The wall clock read as if it were UTC; the offset that holds at the matching instant
    // turns it into that instant.
    const qint64 wallMs = (date.toJulianDay() - kUnixEpochJulianDay) * kMsPerDay + time.msecsSinceStartOfDay();
    const int first = LocalOffsetSeconds(wallMs);
    const int second = LocalOffsetSeconds(wallMs - qint64(first) * 1000);
    if (second == first) // the usual case: second is already the offset at the instant
        return QDateTime::fromMSecsSinceEpoch(wallMs - qint64(first) * 1000, Qt::OffsetFromUTC, first);
    int offset = second;
    if (LocalOffsetSeconds(wallMs - qint64(second) * 1000) != second)
        offset = std::min(first, second); // a gap: the offset before it, which lands after it
    const qint64 utcMs = wallMs - qint64(offset) * 1000;
    return QDateTime::fromMSecsSinceEpoch(utcMs, Qt::OffsetFromUTC, LocalOffsetSeconds(utcMs));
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
