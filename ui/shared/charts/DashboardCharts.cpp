/*
 * Works out sizes and texts the dashboard charts share and decides when their saved rows are old
 * enough to load again.
 */
#include "DashboardCharts.h"

#include "BarLayout.h"
#include "data/Formats.h"
#include "data/Ticks.h"
#include "platform/charts/ChartDisplay.h"

#include <algorithm>
#include <cmath>

namespace DashboardCharts {

QString ShortenLabel(qint32 count, const QString& text)
{
    // Example: 3 units give 30 - 12 = 18; 7 units give 30 - 28 = 2, which the floor raises to 5.
    const qint64 limit = std::max<qint64>(30 - 4 * qint64(count), 5);
    if (text.size() <= limit)
        return text;
    // Keep one unit fewer rather than half a character.
    const qsizetype cut = text.at(limit - 1).isHighSurrogate() ? limit - 1 : limit;
    return text.left(cut);
}

qint32 ListHeight(double displayHeightPx)
{
    return qint32(displayHeightPx * 0.35) > 600 ? 335 : 190;
}

qint32 ChartWidth(qsizetype rows, double displayWidth, double density)
{
    const int extent = BarLayout::BarsExtent(int(rows), displayWidth);
    // Rounding up keeps the last bar whole; a density of 0 or less counts as 1.
    return qint32(std::ceil(double(extent) / (density > 0 ? density : 1.0))); // as a chart view scales
}

qint32 ChartWidth(qsizetype rows)
{
    return ChartWidth(rows, ChartDisplay::Width(), ChartDisplay::Density());
}

QString ChartValueLabelFormat(const Decimal& value)
{
    return Formats::FormatNumber(value);
}

bool IsStale(const QDateTime& newest, const QDateTime& now)
{
    if (!newest.isValid())
        return false;
    constexpr double hoursPerTick = 1.0 / (36'000'000'000.0); // ticks are 100 ns
    // 36e9 ticks of 100 ns make an hour, so a gap of 24 hours or more is stale; a newest time
    // after now gives a negative gap and never is.
    return double(Ticks::FromDateTime(now) - Ticks::FromDateTime(newest)) * hoursPerTick >= StaleAfterHours;
}

} // namespace DashboardCharts
