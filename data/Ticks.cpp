#include "Ticks.h"

#include <atomic>

namespace {

const qint64 kEpochJulianDay = QDate(1, 1, 1).toJulianDay();

} // namespace

namespace Ticks {

qint64 FromDateTime(const QDateTime& value)
{
    if (!value.isValid())
        return 0;
    // The wall-clock reading, never a UTC conversion: the stored value reads back the same
    // whatever the zone was when it was written.
    const QDateTime local = value.timeSpec() == Qt::LocalTime ? value : value.toLocalTime();
    const qint64 days = local.date().toJulianDay() - kEpochJulianDay;
    return days * PerDay + qint64(local.time().msecsSinceStartOfDay()) * PerMillisecond;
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
}

QDateTime Now()
{
    const qint64 fixed = fixedNowTicks.load(std::memory_order_relaxed);
    return fixed > 0 ? Ticks::ToDateTime(fixed) : QDateTime::currentDateTime();
}

void SetFixedNow(const QDateTime& now)
{
    fixedNowTicks.store(Ticks::FromDateTime(now), std::memory_order_relaxed);
}

} // namespace Clock
