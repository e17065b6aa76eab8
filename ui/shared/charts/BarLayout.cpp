/*
 * Computes bar-chart geometry in plain numbers: the value range over all series, bar widths and x
 * positions from the entry count and display width, and y positions that map values linearly from
 * the range onto headerHeight to headerHeight + itemHeight. From these it derives bar rectangles,
 * where value texts go, how legend entries wrap into rows, and the value-axis marks. MeasureRange
 * feeds PointY, ValueAxis and ZeroLine; ItemWidthFor and OffsetFor feed PointX, and Points feeds
 * BarFor.
 */
#include "BarLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace BarLayout {

Range MeasureRange(const QList<ChartSeries>& series)
{
    // Starts from Range's defaults and only widens them, so with no entries the defaults come
    // back.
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
    // Seven or more entries always get MinItemWidth whatever the display width; a count below one
    // keeps the caller's current width.
    if (count >= 7)
        return MinItemWidth;
    if (count < 1)
        return current;
    const float usable = float(0.85 * displayWidth); // computed in double, kept as a float
    // Example: 3 entries on a 400-wide display give 340 usable, truncated to 113 per entry, minus
    // Spacing.
    return int(usable / float(count)) - Spacing;
}

int OffsetFor(int count, int axisMargin)
{
    // One bar moves past the axis margin plus Spacing, two move by Spacing, four to six move back
    // by Spacing, and three or seven and more are not shifted.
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
    // Seven or more entries ignore offset and axisMargin and start at WideStart; either way each
    // index advances by itemWidth plus Spacing.
    if (count >= 7)
        return float(index * itemWidth) + float(index * Spacing) + float(WideStart);
    return float(offset) + float(axisMargin) + float(itemWidth * index) + float(Spacing * index);
}

float PointY(float value, Range range, float headerHeight, float itemHeight)
{
    // Without a span the division below would be by zero, so Points can hand out NaN Y values.
    if (!range.HasSpan())
        return std::numeric_limits<float>::quiet_NaN();
    // Max maps to headerHeight and Min to the bottom; for a range of -10 to 30, header 20 and
    // height 200, value 0 gives 20 + 30 / 40 * 200 = 170.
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

int BarsExtent(int count, double displayWidth)
{
    if (count < 1)
        return 0;
    const int itemWidth = ItemWidthFor(count, displayWidth, MinItemWidth);
    // Measured with the default axis margin; the last bar's left edge plus its width and one
    // Spacing, rounded up, is the width all bars need.
    const float lastLeft = PointX(count - 1, count, itemWidth, OffsetFor(count)) - float(Quarter(itemWidth));
    return int(std::ceil(lastLeft + float(itemWidth) + float(Spacing)));
}

Bar BarFor(ChartPoint point, int itemWidth, float origin)
{
    // The rectangle runs between origin and the point's Y, and its height of at least 1 keeps a
    // value on the zero line visible.
    return {point.X - float(Quarter(itemWidth)), std::min(origin, point.Y), float(itemWidth),
            std::max(1.0f, std::abs(origin - point.Y))};
}

float StackedTop(float top, float barHeight, std::optional<float> firstTop, float itemHeight, float origin,
                 float headerHeight)
{
    if (firstTop)
        top = *firstTop;
    const float bottom = top + barHeight;
    // A bottom within 1 of itemHeight snaps the bar's top to headerHeight.
    if (itemHeight - 1 <= bottom && bottom <= itemHeight + 1)
        return headerHeight;
    // Example: top 100, height 80, origin 150 give bottom 180, more than 152, so top becomes 70.
    if (bottom > origin + 2)
        return top - (bottom - origin); // ends on the zero line
    return top;
}

QList<ValuePlace> PlaceValueTexts(const QList<Bar>& bars, float ascent)
{
    constexpr float room = 6;  // beyond the ascent, for a text to stand on a bar
    constexpr float above = 4; // from the bars' top to the first text above them
    constexpr float gap = 2;   // between texts above the bars
    QList<ValuePlace> places;
    // With no bars the loops below never run and nothing is placed.
    float stackTop = std::numeric_limits<float>::max();
    for (const Bar& bar : bars)
        stackTop = std::min(stackTop, bar.Top);
    float nextAbove = stackTop - above;
    for (qsizetype i = 0; i < bars.size(); ++i) {
        // What shows of the bar: its longest stretch that no later bar covers.
        QList<std::pair<float, float>> shown{{bars[i].Top, bars[i].Top + bars[i].Height}};
        for (qsizetype j = i + 1; j < bars.size(); ++j) {
            const float coverTop = bars[j].Top;
            const float coverBottom = bars[j].Top + bars[j].Height;
            QList<std::pair<float, float>> left;
            for (const auto& [top, bottom] : shown) {
                // Each later bar splits every shown stretch into its part above and its part below
                // that bar; a fully covered stretch leaves nothing.
                if (coverTop > top)
                    left.append({top, std::min(bottom, coverTop)});
                if (coverBottom < bottom)
                    left.append({std::max(top, coverBottom), bottom});
            }
            shown = left;
        }
        std::pair<float, float> longest{0, 0};
        for (const auto& stretch : shown) {
            if (stretch.second - stretch.first > longest.second - longest.first)
                longest = stretch;
        }
        // Example: a stretch from 100 to 140 with ascent 10 is 40, at least 16, so the text goes
        // inside at (100 + 140 + 10) / 2 = 125.
        if (longest.second - longest.first >= ascent + room) {
            places.append({(longest.first + longest.second + ascent) / 2, true});
        } else {
            // Texts that do not fit stack upward from 4 above the highest bar top, each next one
            // ascent + 2 higher.
            places.append({nextAbove, false});
            nextAbove -= ascent + gap;
        }
    }
    return places;
}

float LegendAdvance(const QString& name, float labelTextSize)
{
    // name.size() / 2 is integer division: a 7-character name at label size 10 advances 40 + 10 *
    // 5 = 90.
    return 40 + labelTextSize * float(name.size() / 2 + 2);
}

QList<LegendSlot> LegendRow(const QList<float>& wishes, const QList<float>& textWidths, float canvasWidth)
{
    const float right = canvasWidth - LegendMargin;
    const qsizetype count = std::min(wishes.size(), textWidths.size());
    QList<LegendSlot> placed;
    qsizetype first = 0; // the current row's first entry
    for (qsizetype i = 0; i < count; ++i) {
        LegendSlot slot{wishes[i], placed.isEmpty() ? 0 : placed.last().Row};
        if (i > first)
            slot.Left = std::max(slot.Left, placed[i - 1].Left + LegendSwatchToText + textWidths[i - 1] + LegendGap);
        float overflow = slot.Left + LegendSwatchToText + textWidths[i] - right;
        const float rowLeft = i > first ? placed[first].Left : slot.Left;
        // An entry wraps only when it is not first in its row and its overflow exceeds how far the
        // row's first entry could still move left towards LegendMargin.
        if (overflow > 0 && i > first && overflow > rowLeft - LegendMargin) {
            // The row cannot make room: this entry starts the next one, where the first row starts.
            first = i;
            slot = {placed.first().Left, slot.Row + 1};
            overflow = slot.Left + LegendSwatchToText + textWidths[i] - right;
        }
        placed.append(slot);
        if (overflow > 0) {
            // Otherwise the whole row slides left by the overflow, but its first entry never
            // passes LegendMargin, so some overflow may remain.
            const float shift = std::min(overflow, placed[first].Left - LegendMargin);
            for (qsizetype k = first; k <= i && shift > 0; ++k)
                placed[k].Left -= shift;
        }
    }
    return placed;
}

namespace {

constexpr int MaxAxisSteps = 5; // marks from 0 to each end of the range, at most

float AxisStepValue(float end, int k, int steps)
{
    return end * float(k) / float(steps);
}

// Marks from 0 towards one end of the range, as many as fit minGap apart (at least the end).
void AppendSteps(QList<Tick>& ticks, float end, Range range, float headerHeight, float itemHeight, float minGap)
{
    if (end == 0)
        return;
    const float span = std::abs(PointY(end, range, headerHeight, itemHeight) - PointY(0, range, headerHeight, itemHeight));
    // Example: a span of 170 pixels with minGap 40 gives 4 marks, at end / 4, end / 2, 3 * end / 4
    // and end; a minGap below 1 counts as 1.
    const int steps = std::clamp(int(span / std::max(minGap, 1.0f)), 1, MaxAxisSteps);
    for (int k = 1; k <= steps; ++k) {
        const float value = AxisStepValue(end, k, steps);
        ticks.append({PointY(value, range, headerHeight, itemHeight), value, true});
    }
}

} // namespace

QList<Tick> ValueAxis(Range range, float headerHeight, float itemHeight, float minGap)
{
    if (!range.HasSpan())
        return {};
    // The zero mark comes first, and the labelling loop below measures every other mark against
    // index 0.
    QList<Tick> ticks{{PointY(0, range, headerHeight, itemHeight), 0, true}};
    AppendSteps(ticks, range.Max, range, headerHeight, itemHeight, minGap);
    AppendSteps(ticks, range.Min, range, headerHeight, itemHeight, minGap);
    // Only an end lying less than minGap from 0 can crowd a text: it keeps its mark.
    for (qsizetype i = 1; i < ticks.size(); ++i)
        ticks[i].Labelled = std::abs(ticks[i].Y - ticks[0].Y) >= minGap;
    return ticks;
}

QList<float> AxisValues(Range range)
{
    QList<float> values{0};
    for (const float end : {range.Max, range.Min}) {
        // Lists every value that any step count from 1 to MaxAxisSteps could mark, duplicates
        // included; for Max 10, step counts 1 and 2 give 10, 5 and 10 again.
        for (int steps = 1; end != 0 && steps <= MaxAxisSteps; ++steps) {
            for (int k = 1; k <= steps; ++k)
                values.append(AxisStepValue(end, k, steps));
        }
    }
    return values;
}

float ZeroLine(Range range, float headerHeight, float itemHeight)
{
    // Without a span the zero line sits at the bottom of the plot, headerHeight + itemHeight.
    return range.HasSpan() ? PointY(0, range, headerHeight, itemHeight) : headerHeight + itemHeight;
}

} // namespace BarLayout
