/*
 * Draws up to two series as bars on a scale that spans 0 to at least 100, placing each
 * second-series bar against the first-series bar at its index, then writes value texts and the
 * axis. A draw gathers its bars in m_drawnBars by entry index, so that DrawValueTexts, which runs
 * after every bar, can place the texts of one index together. m_barTops keeps the first top seen
 * for each series and index across draws, and StackedTop reads it for the second series. Axis-only
 * draws skip bars, labels and texts but still draw the axis.
 */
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
    // Negative and NaN tops are not stored: NaN fails every comparison, so !(top >= 0) catches it
    // too.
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

BarLayout::Range SeriesBarChartKeyed::AxisRange() const
{
    BarLayout::Range scale = Range();
    // Example: values from -20 to 60 give a scale of -20 to 100; a largest value of 130 keeps 130.
    scale.Max = std::max(scale.Max, 100.0f);
    return scale;
}

void SeriesBarChartKeyed::DrawContent(ChartCanvas& canvas, int width, int height)
{
    m_drawnBars.clear();
    if (Series().isEmpty())
        return;
    Measure();
    const Frame frame = PrepareFrame(width, height);
    // Bars and axis share one scale: the values' range widened to hold 0 % and 100 %.
    const BarLayout::Range scale = AxisRange();
    const float header = float(HeaderHeight());
    // The y of 0 % on that scale, from which every bar grows.
    const float origin = BarLayout::PointY(0, scale, header, frame.Item.Height);
    for (int counter = 0; counter < Series().size() && counter < 2; ++counter) {
        const ChartSeries& series = Series()[counter];
        UseEntries(series);
        // The item width is worked out again for each series from its entry count and the display
        // width; a series without entries keeps the width before.
        SetItemWidth(BarLayout::ItemWidthFor(int(Entries().size()), ChartDisplay::Width(), ItemWidth()));
        // Used by this draw only.
        const QList<ChartPoint> points =
            BarLayout::Points(Entries(), ItemWidth(), scale, header, frame.Item.Height, AxisMargin());
        if (AxisOnly())
            continue;
        DrawBars(canvas, points, frame.Item, origin, header, counter);
        DrawItemLabels(canvas, series, points, frame, height);
    }
    DrawValueTexts(canvas);
    DrawLegend(canvas, width, frame.Item.Height);
}

void SeriesBarChartKeyed::DrawBars(ChartCanvas& canvas, const QList<ChartPoint>& points, ChartSize itemSize,
                                   float origin, float headerHeight, int position)
{
    if (AxisOnly() || points.isEmpty())
        return;
    for (int k = 0; k < Entries().size() && k < points.size(); ++k) {
        if (!std::isfinite(points[k].Y))
            continue; // no value scale: no bar and no value text
        const ChartEntry& entry = Entries()[k];
        BarLayout::Bar bar = BarLayout::BarFor(points[k], ItemWidth(), origin);
        // Only the first series stores tops here; the second series reads them at the same index.
        if (position == 0)
            SaveBarTop(0, k, bar.Top);
        // With no top stored at all, a second-series bar keeps its own top; with tops but none at
        // index k, StackedTop gets nullopt.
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
        // Bars are kept by entry index in drawing order, first series before second, for the value
        // texts.
        m_drawnBars[k].append({bar, entry});
    }
}

void SeriesBarChartKeyed::DrawValueTexts(ChartCanvas& canvas) const
{
    constexpr float valueTextSize = 17;
    const float ascent = ChartTextAscent(valueTextSize);
    ChartPaint paint;
    paint.TextSize = valueTextSize;
    paint.IsAntialias = true;
    // One group per entry index; places[i] is read as the place of drawn[i], in the same order.
    for (const auto& drawn : m_drawnBars) {
        QList<BarLayout::Bar> bars;
        for (const auto& [bar, entry] : drawn)
            bars.append(bar);
        const QList<BarLayout::ValuePlace> places = BarLayout::PlaceValueTexts(bars, ascent);
        // Each text starts 15 left of its bar's centre: on what shows of the bar in black or
        // white, whichever reads on it, or above the bars in the chart's text colour.
        for (qsizetype i = 0; i < drawn.size(); ++i) {
            const auto& [bar, entry] = drawn[i];
            paint.Color = places[i].OnBar ? ChartColors::TextOn(entry.Color) : ChartColors::TextColor();
            canvas.DrawText(entry.ValueLabel + ChartTexts::PercentSuffixText, bar.Left + bar.Width / 2 - 15,
                            places[i].Baseline, paint);
        }
    }
}

void SeriesBarChartKeyed::DrawLegend(ChartCanvas& canvas, int width, float itemHeight)
{
    // The keyed chart draws no legend row here, only the axis.
    if (!HideAxis())
        DrawValueAxis(canvas, width, itemHeight); // 0 % up to 100 %, on the bars' own scale
}
