#include "DashboardCharts.h"

#include "data/Formats.h"
#include "data/Ticks.h"

#include <algorithm>

namespace DashboardCharts {

QString ShortenLabel(qint32 count, const QString& text)
{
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

qint32 WideningThreshold(const QString& platformName)
{
    return platformName == QLatin1String("android") ? 7 : 9;
}

qint32 WidenedChartWidth(qsizetype rows, const QString& platformName)
{
    return rows >= WideningThreshold(platformName) ? qint32(50 * rows) : 0;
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
    return double(Ticks::FromDateTime(now) - Ticks::FromDateTime(newest)) * hoursPerTick >= StaleAfterHours;
}

} // namespace DashboardCharts
