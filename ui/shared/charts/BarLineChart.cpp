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
    const Frame frame = PrepareFrame(width, height, 70);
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
    const float shift = float(BarLayout::Fifth(ItemWidth()));
    for (qsizetype k = 0; k < points.size(); ++k) {
        if (!std::isfinite(points[k].Y))
            return; // no value scale: no line and no marker
        const ChartPoint p{points[k].X + shift, points[k].Y};
        canvas.DrawCircle(p.X, p.Y, 8, marker);
        if (k + 1 < points.size())
            canvas.DrawLine(p.X, p.Y, points[k + 1].X + shift, points[k + 1].Y, line);
    }
}

void BarLineChart::DrawBars(ChartCanvas& canvas, const QList<ChartPoint>& points, ChartSize itemSize, float origin,
                            float headerHeight)
{
    if (AxisOnly() || points.isEmpty())
        return;
    for (qsizetype k = 0; k < Entries().size() && k < points.size(); ++k) {
        const ChartEntry& entry = Entries()[k];
        if (entry.Value < 0 || !std::isfinite(points[k].Y))
            continue; // a negative value leaves a gap; without a scale there is nothing to place
        const BarLayout::Bar bar = BarLayout::ClampZeroBar(BarLayout::BarFor(points[k], ItemWidth(), origin),
                                                           entry.Value, Margin(), itemSize.Height, headerHeight);
        canvas.DrawRect(bar.Left, bar.Top, bar.Width, bar.Height, BarPaint(entry));
    }
}

void BarLineChart::DrawLegend(ChartCanvas& canvas, int, int)
{
    if (!DrawLegendRowIfAny(canvas) || HideAxis())
        return;
    const ChartPaint paint = AxisPaint();
    const float x = float(AxisMargin());
    canvas.DrawLine(x, float(HeaderHeight() - 2), x, BarLayout::FixedAxisBottom, paint);
    for (const BarLayout::Tick& tick : BarLayout::FixedAxis(float(HeaderHeight()), SeriesMax(), AxisMargin())) {
        canvas.DrawLine(x - 8, tick.Y, x, tick.Y, paint);
        canvas.DrawText(FormatAxisValue(tick.Value), tick.TextX, tick.TextY, paint);
    }
}
