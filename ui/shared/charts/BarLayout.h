#pragma once

#include "platform/charts/ChartCanvas.h"
#include "platform/charts/ChartEntry.h"

#include <QList>

#include <optional>

// The layout arithmetic of the series bar charts, in display pixels, apart from any drawing.
namespace BarLayout {

inline constexpr int MinItemWidth = 80;  // also the bar width from seven entries on
inline constexpr int MinLabelHeight = 18;
inline constexpr int Spacing = 18;       // between bars
inline constexpr int AxisMargin = 78;    // x of the value axis and left offset of the bars
inline constexpr int WideStart = 36;     // x of the first bar from seven entries on

// The value range of all series, always containing 0.
struct Range
{
    float Min = 0;
    float Max = 0;
    bool HasSpan() const { return Max > Min; }
};
Range MeasureRange(const QList<ChartSeries>& series);

// Bar width for n entries: up to six share 85 % of the display, seven or more get 80;
// no entries keep the current width.
int ItemWidthFor(int count, double displayWidth, int current);
// Horizontal shift of the bar group so that few bars sit well.
int OffsetFor(int count, int axisMargin = AxisMargin);
float PointX(int index, int count, int itemWidth, int offset, int axisMargin = AxisMargin);
// y of a value on the plot; NaN when the range has no span (there is no scale to place it on).
float PointY(float value, Range range, float headerHeight, float itemHeight);
QList<ChartPoint> Points(const ChartSeries& entries, int itemWidth, Range range, float headerHeight,
                         float itemHeight, int axisMargin = AxisMargin);
// The width the bars of `count` entries take from the chart's left edge: the last bar's right
// edge and a gap of Spacing after it; 0 without entries.
int BarsExtent(int count, double displayWidth);

// A bar starts a quarter of its width left of its point and grows from the origin to the point.
struct Bar
{
    float Left = 0;
    float Top = 0;
    float Width = 0;
    float Height = 0;
    bool operator==(const Bar&) const = default;
};
inline int Quarter(int itemWidth) { return itemWidth / 4; }
inline int Fifth(int itemWidth) { return itemWidth / 5; }
Bar BarFor(ChartPoint point, int itemWidth, float origin);
// Where the keyed chart puts a second-series bar against the first series' bar at its index.
float StackedTop(float top, float barHeight, std::optional<float> firstTop, float itemHeight, float origin,
                 float headerHeight);

// Where the keyed chart writes the value text of each bar at one entry (`bars` in drawing order,
// each drawn over the ones before): its baseline, and whether it stands on its bar. A text sits
// on the middle of what shows of its bar when that holds it (`ascent` and a little room), else
// above the bars, one over the other, so that no text covers another.
struct ValuePlace
{
    float Baseline = 0;
    bool OnBar = false;
};
QList<ValuePlace> PlaceValueTexts(const QList<Bar>& bars, float ascent);

// How far the legend moves on after a name.
float LegendAdvance(const QString& name, float labelTextSize);

// A legend entry: its swatch, 20 wide, and its name, 30 right of the swatch's left.
inline constexpr float LegendSwatchToText = 30;
inline constexpr float LegendGap = 20;    // between a name's end and the next swatch
inline constexpr float LegendMargin = 10; // kept free at the canvas' edges
// Where an entry of the legend goes: its swatch's left and its row (0 the first).
struct LegendSlot
{
    float Left = 0;
    int Row = 0;
    bool operator==(const LegendSlot&) const = default;
};
// Places entries that ask to start at `wishes` with names `textWidths` wide: each after the name
// before it; a row that would reach past the canvas' right edge moves left as far as the margin
// allows, and an entry that still does not fit starts the next row.
QList<LegendSlot> LegendRow(const QList<float>& wishes, const QList<float>& textWidths, float canvasWidth);

// One mark of a value axis: its y on the bars' scale, its value, and whether its value is
// written (a mark too near a written one keeps its line but no text).
struct Tick
{
    float Y = 0;
    float Value = 0;
    bool Labelled = true;
};
// The value axis on the bars' own scale: a mark at 0, and marks at even steps up to the largest
// and down to the smallest value, at most five each way and never nearer than minGap.
QList<Tick> ValueAxis(Range range, float headerHeight, float itemHeight, float minGap);
// Every value that ValueAxis can mark on the range, whatever the plot's height.
QList<float> AxisValues(Range range);
// The y of the zero line: where a value of 0 lies, or the plot's bottom without a scale.
float ZeroLine(Range range, float headerHeight, float itemHeight);

} // namespace BarLayout
