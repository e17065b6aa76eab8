/*
 * Draws up to two series as bars on one layout, the first series' item labels, then the legend row
 * and the value axis. DrawContent clears m_points, measures and prepares the frame. For each drawn
 * series it makes that series the current entries before computing and drawing its points, because
 * DrawBars reads Entries(). The points gathered give the legend row its left edge, and DrawLegend
 * adds the axis only once the legend guard passes.
 */
#include "SeriesBarChart.h"

#include <algorithm>
#include <cmath>

SeriesBarChart::SeriesBarChart(QObject* parent)
    : SeriesChartBase(parent)
{
}

void SeriesBarChart::DrawContent(ChartCanvas& canvas, int width, int height)
{
    m_points.clear(); // only this draw's points are needed, by its legend and axis
    if (Series().isEmpty())
        return;
    Measure();
    const Frame frame = PrepareFrame(width, height);
    // A series' position is its index: series are distinct lists, whatever their contents.
    for (int counter = 0; counter < Series().size() && counter < 2; ++counter) {
        const ChartSeries& series = Series()[counter];
        UseEntries(series);
        const QList<ChartPoint> points = CalculatePoints(counter, frame.Item, Origin(), float(HeaderHeight()));
        m_points += points;
        if (AxisOnly())
            continue;
        DrawBars(canvas, points, frame.Item, Origin(), float(HeaderHeight()));
        if (counter == 0)
            DrawItemLabels(canvas, series, points, frame, height);
    }
    DrawLegend(canvas, width, height);
}

ChartPaint SeriesBarChart::BarPaint(const ChartEntry& entry) const
{
    ChartPaint paint;
    paint.PaintStyle = ChartPaint::Style::Fill;
    paint.Color = entry.Color;
    return paint;
}

void SeriesBarChart::DrawBars(ChartCanvas& canvas, const QList<ChartPoint>& points, ChartSize, float origin, float)
{
    if (AxisOnly() || points.isEmpty())
        return;
    // Entries and points are walked together up to the shorter list, so each bar takes the colour
    // of the entry at its index.
    for (qsizetype k = 0; k < Entries().size() && k < points.size(); ++k) {
        if (!std::isfinite(points[k].Y))
            continue; // no value scale to place the bar on
        const BarLayout::Bar bar = BarLayout::BarFor(points[k], ItemWidth(), origin);
        canvas.DrawRect(bar.Left, bar.Top, bar.Width, bar.Height, BarPaint(Entries()[k]));
    }
}

bool SeriesBarChart::DrawLegendRowIfAny(ChartCanvas& canvas, int width)
{
    if (Labels().isEmpty() || m_points.isEmpty() || !EverySeriesHasEntries())
        return false;
    // In axis-only mode no row is drawn, yet returning true still lets the axis follow.
    if (!AxisOnly()) {
        ChartPaint text;
        text.IsAntialias = true;
        text.TextSize = LegendTextSize();
        // The legend row starts at the leftmost point of either drawn series.
        const auto smallest = std::min_element(m_points.begin(), m_points.end(),
                                               [](ChartPoint a, ChartPoint b) { return a.X < b.X; });
        DrawLegendRow(canvas, width, smallest->X, text);
    }
    return true;
}

void SeriesBarChart::DrawLegend(ChartCanvas& canvas, int width, int)
{
    // Without names, points or entries in every series neither legend nor axis is drawn; HideAxis
    // drops only the axis.
    if (!DrawLegendRowIfAny(canvas, width) || HideAxis())
        return;
    DrawValueAxis(canvas, width, PlotHeight());
}
