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

// The width, in item units, that a level's bars chart needs for every bar of this many rows to
// be whole: the bars lie in display pixels `displayWidth` wide, `density` to an item unit. Its
// scroll view is widened to it when its own width is less; 0 for no rows.
qint32 ChartWidth(qsizetype rows, double displayWidth, double density);
// The same on the main display.
qint32 ChartWidth(qsizetype rows);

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
