#include "BarLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BarLayout {

Range MeasureRange(const QList<ChartSeries>& series)
{
    Range range;
    for (const ChartSeries& entries : series) {
        for (const ChartEntry& entry : entries) {
            if (entry.Value > range.Max)
                range.Max = entry.Value;
            if (entry.Value < range.Min)
                range.Min = entry.Value;
        }
    }
    return range;
}

int ItemWidthFor(int count, double displayWidth, int current)
{
    if (count >= 7)
        return MinItemWidth;
    if (count < 1)
        return current;
    const float usable = float(0.85 * displayWidth); // computed in double, kept as a float
    return int(usable / float(count)) - Spacing;
}

int OffsetFor(int count, int axisMargin)
{
    switch (count) {
    case 1: return axisMargin + Spacing;
    case 2: return Spacing;
    case 4:
    case 5:
    case 6: return -Spacing;
    default: return 0;
    }
}

float PointX(int index, int count, int itemWidth, int offset, int axisMargin)
{
    if (count >= 7)
        return float(index * itemWidth) + float(index * Spacing) + float(WideStart);
    return float(offset) + float(axisMargin) + float(itemWidth * index) + float(Spacing * index);
}

float PointY(float value, Range range, float headerHeight, float itemHeight)
{
    if (!range.HasSpan())
        return std::numeric_limits<float>::quiet_NaN();
    return headerHeight + (range.Max - value) / (range.Max - range.Min) * itemHeight;
}

QList<ChartPoint> Points(const ChartSeries& entries, int itemWidth, Range range, float headerHeight,
                         float itemHeight, int axisMargin)
{
    const int count = int(entries.size());
    const int offset = OffsetFor(count, axisMargin);
    QList<ChartPoint> points;
    points.reserve(count);
    for (int k = 0; k < count; ++k)
        points.append({PointX(k, count, itemWidth, offset, axisMargin),
                       PointY(entries[k].Value, range, headerHeight, itemHeight)});
    return points;
}

Bar BarFor(ChartPoint point, int itemWidth, float origin)
{
    return {point.X - float(Quarter(itemWidth)), std::min(origin, point.Y), float(itemWidth),
            std::max(1.0f, std::abs(origin - point.Y))};
}

Bar ClampZeroBar(Bar bar, float value, float margin, float itemHeight, float headerHeight)
{
    if (value != 0 || bar.Height != 450)
        return bar;
    bar.Height = 1;
    bar.Top = 520;
    if (bar.Top + 1 > margin + itemHeight)
        bar.Top = headerHeight + itemHeight - 1;
    return bar;
}

float StackedTop(float top, float barHeight, std::optional<float> firstTop, float itemHeight, float origin,
                 float headerHeight)
{
    if (firstTop)
        top = *firstTop;
    const float bottom = top + barHeight;
    if (itemHeight - 1 <= bottom && bottom <= itemHeight + 1)
        return headerHeight;
    if (bottom > origin + 2)
        return top - (bottom - origin); // ends on the zero line
    return top;
}

float LegendAdvance(const QString& name, float labelTextSize)
{
    return 40 + labelTextSize * float(name.size() / 2 + 2);
}

QList<Tick> SpanAxis(float yTop, float yBottom, float maxValue, int axisMargin)
{
    const float step = (yBottom - yTop) / 5;
    const float valueStep = maxValue / 5;
    QList<Tick> ticks;
    for (int k = 0; k <= 5; ++k) {
        const float y = yBottom - step * float(k);
        ticks.append({y, k == 0 ? float(axisMargin - 20) : 5.0f, y + 5, valueStep * float(k)});
    }
    return ticks;
}

QList<Tick> FixedAxis(float headerHeight, float maxValue, int axisMargin)
{
    const float top = headerHeight - 2;
    const float step = (top - FixedAxisBottom) / 5;
    const float valueStep = maxValue / 5;
    QList<Tick> ticks;
    for (int k = 0; k <= 5; ++k)
        ticks.append({top - step * float(k), k == 0 ? float(axisMargin - 20) : 5.0f,
                      FixedAxisBottom + step * float(k) + 5, valueStep * float(k)});
    return ticks;
}

} // namespace BarLayout
