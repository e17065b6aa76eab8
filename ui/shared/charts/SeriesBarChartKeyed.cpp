#include "SeriesBarChartKeyed.h"

#include "ChartTexts.h"

#include <cmath>

SeriesBarChartKeyed::SeriesBarChartKeyed(QObject* parent)
    : SeriesChartBase(parent)
{
}

void SeriesBarChartKeyed::SaveBarTop(int seriesIndex, int entryIndex, float top)
{
    if (!(top >= 0))
        return;
    QMap<int, float>& tops = m_barTops[seriesIndex];
    if (!tops.contains(entryIndex))
        tops.insert(entryIndex, top);
}

QString SeriesBarChartKeyed::FormatAxisValue(float value) const
{
    return ChartTexts::FormatPercent(value);
}

void SeriesBarChartKeyed::DrawContent(ChartCanvas& canvas, int width, int height)
{
    if (Series().isEmpty())
        return;
    Measure();
    const Frame frame = PrepareFrame(width, height, 20);
    for (int counter = 0; counter < Series().size() && counter < 2; ++counter) {
        const ChartSeries& series = Series()[counter];
        UseEntries(series);
        // Used by this draw only.
        const QList<ChartPoint> points = CalculatePoints(counter, frame.Item, Origin(), float(HeaderHeight()));
        if (AxisOnly())
            continue;
        DrawBars(canvas, points, frame.Item, Origin(), float(HeaderHeight()), counter);
        DrawItemLabels(canvas, series, points, frame, height);
    }
    DrawLegend(canvas, width, height);
}

void SeriesBarChartKeyed::DrawBars(ChartCanvas& canvas, const QList<ChartPoint>& points, ChartSize itemSize,
                                   float origin, float headerHeight, int position)
{
    if (AxisOnly() || points.isEmpty())
        return;
    const QRgb textColor = ParseChartColorOr(ChartTexts::ChartTextColorText, DefaultChartLabelColor);
    for (int k = 0; k < Entries().size() && k < points.size(); ++k) {
        if (!std::isfinite(points[k].Y))
            continue; // no value scale: no bar and no value text
        const ChartEntry& entry = Entries()[k];
        BarLayout::Bar bar = BarLayout::BarFor(points[k], ItemWidth(), origin);
        if (position == 0)
            SaveBarTop(0, k, bar.Top);
        if (position == 1 && !m_barTops.isEmpty()) {
            const QMap<int, float> firstTops = m_barTops.value(0);
            const auto first = firstTops.constFind(k);
            bar.Top = BarLayout::StackedTop(bar.Top, bar.Height,
                                            first == firstTops.constEnd() ? std::nullopt : std::optional(*first),
                                            itemSize.Height, origin, headerHeight);
            SaveBarTop(1, k, bar.Top);
        }
        ChartPaint paint;
        paint.Color = entry.Color;
        canvas.DrawRect(bar.Left, bar.Top, bar.Width, bar.Height, paint);
        // The value text starts 15 left of the bar's centre, on the bar's middle line.
        paint.Color = textColor;
        paint.TextSize = 17;
        paint.IsAntialias = true;
        canvas.DrawText(entry.ValueLabel + ChartTexts::PercentSuffixText, bar.Left + bar.Width / 2 - 15,
                        bar.Top + bar.Height / 2, paint);
    }
}

void SeriesBarChartKeyed::DrawLegend(ChartCanvas& canvas, int, int)
{
    if (HideAxis())
        return;
    const ChartPaint paint = AxisPaint();
    const float x = float(AxisMargin());
    canvas.DrawLine(x, float(HeaderHeight() - 2), x, BarLayout::FixedAxisBottom, paint);
    for (const BarLayout::Tick& tick : BarLayout::FixedAxis(float(HeaderHeight()), 100, AxisMargin())) {
        canvas.DrawLine(x - 8, tick.Y, x, tick.Y, paint);
        canvas.DrawText(FormatAxisValue(tick.Value), tick.TextX, tick.TextY, paint);
    }
}
