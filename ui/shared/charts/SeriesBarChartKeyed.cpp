#include "SeriesBarChartKeyed.h"

#include "ChartColors.h"
#include "ChartTexts.h"
#include "platform/charts/ChartDisplay.h"

#include <algorithm>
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

BarLayout::Range SeriesBarChartKeyed::Scale() const
{
    BarLayout::Range scale = Range();
    scale.Max = std::max(scale.Max, 100.0f);
    return scale;
}

void SeriesBarChartKeyed::DrawContent(ChartCanvas& canvas, int width, int height)
{
    if (Series().isEmpty())
        return;
    Measure();
    const Frame frame = PrepareFrame(width, height, 20);
    // Bars and axis share one scale: the values' range widened to hold 0 % and 100 %.
    const BarLayout::Range scale = Scale();
    const float header = float(HeaderHeight());
    const float origin = BarLayout::PointY(0, scale, header, frame.Item.Height);
    for (int counter = 0; counter < Series().size() && counter < 2; ++counter) {
        const ChartSeries& series = Series()[counter];
        UseEntries(series);
        SetItemWidth(BarLayout::ItemWidthFor(int(Entries().size()), ChartDisplay::Width(), ItemWidth()));
        // Used by this draw only.
        const QList<ChartPoint> points =
            BarLayout::Points(Entries(), ItemWidth(), scale, header, frame.Item.Height, AxisMargin());
        if (AxisOnly())
            continue;
        DrawBars(canvas, points, frame.Item, origin, header, counter);
        DrawItemLabels(canvas, series, points, frame, height);
    }
    DrawLegend(canvas, width, scale, frame.Item.Height);
}

void SeriesBarChartKeyed::DrawBars(ChartCanvas& canvas, const QList<ChartPoint>& points, ChartSize itemSize,
                                   float origin, float headerHeight, int position)
{
    if (AxisOnly() || points.isEmpty())
        return;
    constexpr float valueTextSize = 17;
    const float ascent = ChartTextAscent(valueTextSize);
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
        // The value text starts 15 left of the bar's centre: on the bar's middle line in black or
        // white, whichever reads on the bar, or just above a bar too low to hold it.
        const bool onBar = bar.Height >= ascent + 6;
        paint.Color = onBar ? ChartColors::TextOn(entry.Color) : ChartColors::TextColor();
        paint.TextSize = valueTextSize;
        paint.IsAntialias = true;
        canvas.DrawText(entry.ValueLabel + ChartTexts::PercentSuffixText, bar.Left + bar.Width / 2 - 15,
                        onBar ? bar.Top + (bar.Height + ascent) / 2 : bar.Top - 4, paint);
    }
}

void SeriesBarChartKeyed::DrawLegend(ChartCanvas& canvas, int width, BarLayout::Range scale, float itemHeight)
{
    if (!HideAxis())
        DrawValueAxis(canvas, width, scale, itemHeight); // 0 % up to 100 %, on the bars' own scale
}
