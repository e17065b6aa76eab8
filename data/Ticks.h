#pragma once

#include <QDateTime>

// Dates are stored as 64-bit tick counts: 100 ns units since 0001-01-01 00:00:00
// of the local wall clock. An invalid QDateTime stands for the zero tick.
namespace Ticks {

constexpr qint64 PerMillisecond = 10'000;
constexpr qint64 PerSecond = 1000 * PerMillisecond;
constexpr qint64 PerDay = 86'400 * PerSecond;

qint64 FromDateTime(const QDateTime& value);
QDateTime ToDateTime(qint64 ticks);
// The local date and time showing this wall clock, without a time-zone look-up per call. A
// wall clock inside a daylight-saving gap is read as the zone did just before the gap.
QDateTime FromWallClock(const QDate& date, const QTime& time);

} // namespace Ticks

// The one source of "now" for everything the client stamps; tests pin it.
namespace Clock {

QDateTime Now();
void SetFixedNow(const QDateTime& now); // an invalid value returns to the real clock

} // namespace Clock
