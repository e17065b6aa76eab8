#pragma once

#include "data/Decimal.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <algorithm>

// Rules the dashboards' charts and lists share.
namespace DashboardCharts {

// A unit's chart label cut to a length that shrinks with the number of units: 30 - 4 per
// unit, at least 5 UTF-16 units; never ends on the first half of a surrogate pair.
QString ShortenLabel(qint32 count, const QString& text);

// The height of the dashboards' row lists for a main display this many pixels high.
qint32 ListHeight(double displayHeightPx);

// From how many rows a level's chart is widened into its scroll view on a platform.
qint32 WideningThreshold(const QString& platformName);
// The chart width for a level of this many rows: 50 per row once the threshold is reached,
// else 0 (the chart fills its view).
qint32 WidenedChartWidth(qsizetype rows, const QString& platformName);

// The value label of a chart entry: counts as whole numbers, amounts in thousands as 0.75.
QString ChartValueLabelFormat(const Decimal& value);

// The chart pages load their rows again once the newest is this many hours old.
inline constexpr double StaleAfterHours = 24.0;
// Whether rows saved at `newest` are due again at `now` (fractions of hours count; an invalid
// time, no rows, never is).
bool IsStale(const QDateTime& newest, const QDateTime& now);
// The newest saved-at time of rows; invalid for none.
template <class Row>
QDateTime Newest(const QList<Row>& rows)
{
    const auto newest = std::max_element(rows.cbegin(), rows.cend(),
                                         [](const Row& a, const Row& b) { return a.SavedAt < b.SavedAt; });
    return newest == rows.cend() ? QDateTime() : newest->SavedAt;
}

} // namespace DashboardCharts
