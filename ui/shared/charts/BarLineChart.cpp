/*
 * Draws the first series as bars with its item labels and the second as a line through its points
 * with round markers, reusing the measuring, frame and legend steps of SeriesBarChart. DrawContent
 * measures once, then makes each series the current entries in turn, computes its points and
 * appends them to m_points, which the legend reads after the loop. Series past the second still
 * add points but are not drawn. In axis-only mode the points are still gathered and only the
 * legend step draws.
 */
#include "BarLineChart.h"

#include <cmath>

BarLineChart::BarLineChart(QObject* parent)
    : SeriesBarChart(parent)
{
}

void BarLineChart::DrawContent(ChartCanvas& canvas, int width, int height)
{
    m_points.clear(); // only this draw's points are needed, by its legend
    if (Series().isEmpty())
        return;
    Measure();
    const Frame frame = PrepareFrame(width, height);
    for (int counter = 0; counter < Series().size(); ++counter) {
        const ChartSeries& series = Series()[counter];
        UseEntries(series);
        const QList<ChartPoint> points = CalculatePoints(counter, frame.Item, Origin(), float(HeaderHeight()));
        m_points += points;
        if (AxisOnly())
            continue;
        if (counter == 0) {
            DrawBars(canvas, points, frame.Item, Origin(), float(HeaderHeight()));
            DrawItemLabels(canvas, series, points, frame, height);
        } else if (counter == 1 && !series.isEmpty()) {
            DrawLine(canvas, series, points);
        }
    }
    DrawLegend(canvas, width, height);
}

void BarLineChart::DrawLine(ChartCanvas& canvas, const ChartSeries& series, const QList<ChartPoint>& points) const
{
    ChartPaint line;
    line.Color = series.first().Color; // the whole line takes the first entry's colour
    line.StrokeWidth = 3;
    line.IsAntialias = true;
    ChartPaint marker = line;
    marker.StrokeWidth = 0;
    // The line runs a fifth of the item width right of each bar's point; with 80-wide items that
    // is 16 pixels.
    const float shift = float(BarLayout::Fifth(ItemWidth()));
    for (qsizetype k = 0; k < points.size(); ++k) {
        if (!std::isfinite(points[k].Y))
            return; // no value scale: no line and no marker
        const ChartPoint p{points[k].X + shift, points[k].Y};
        canvas.DrawCircle(p.X, p.Y, 8, marker);
        // Each point but the last draws the segment to the next one, so n points give n - 1
        // segments.
        if (k + 1 < points.size())
            canvas.DrawLine(p.X, p.Y, points[k + 1].X + shift, points[k + 1].Y, line);
    }
}
