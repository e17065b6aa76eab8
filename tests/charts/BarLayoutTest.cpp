/*
 * Checks the pure layout arithmetic behind the bar charts and the number formats of ChartTexts,
 * with no drawing involved. Each test is a table of cases run in a loop. Coordinates are plain
 * numbers: a header top of 70 and a plot height of 450 or 500 stand in for a real view. That lets
 * a case be traced by hand. The expected values also pin the exact rounding and truncation the
 * layout uses.
 */
#include "ChartTestSupport.h"

#include "ui/shared/charts/BarLayout.h"
#include "ui/shared/charts/ChartTexts.h"

#include <cmath>

using namespace charttest;
using namespace BarLayout;

namespace {

TEST(BarLayout, RangeAlwaysHoldsZeroAndEverySeries)
{
    // MeasureRange must widen to include zero. So {3, 7} yields 0..7 and {-3, -7} yields -7..0,
    // and an empty list yields 0..0.
    struct Case { QList<ChartSeries> series; float min; float max; };
    const Case cases[] = {
        {{}, 0, 0},
        {{Series({3, 7}, Blue)}, 0, 7},
        {{Series({-3, -7}, Blue)}, -7, 0},
        {{Series({5}, Blue), Series({9, -2}, Orange), Series({40, -60}, Blue)}, -60, 40}, // a third series counts
        {{Series({0, 0}, Blue)}, 0, 0},
    };
    for (const Case& c : cases) {
        const Range range = MeasureRange(c.series);
        EXPECT_EQ(range.Min, c.min);
        EXPECT_EQ(range.Max, c.max);
    }
}

TEST(BarLayout, ItemWidthAndOffsetByEntryCount)
{
    struct Case { int count; double display; int current; int width; int offset; };
    // The widths fit 85% of the display divided by the count, truncated, less 18. For 2 entries at
    // 1170 that is 994.5 / 2 = 497.25, giving 497 and then 479. From seven entries on, the width
    // is fixed at 80 whatever the current width.
    const Case cases[] = {
        {0, 1170, 80, 80, 0},   // no entries keep the width
        {1, 1170, 80, 976, 96}, // trunc(994.5) - 18; offset axis margin + 18
        {2, 1170, 80, 479, 18},
        {3, 1170, 80, 313, 0},  // trunc(331.5) - 18
        {4, 1170, 80, 230, -18},
        {6, 1170, 80, 147, -18},
        {7, 1170, 313, 80, 0},  // seven or more: fixed width
        {12, 780, 80, 80, 0},
        {3, 780, 80, 203, 0},   // trunc(663 / 3) - 18
    };
    // Both functions are checked per case. The streamed count and display width name the failing
    // row.
    for (const Case& c : cases) {
        EXPECT_EQ(ItemWidthFor(c.count, c.display, c.current), c.width) << c.count << " at " << c.display;
        EXPECT_EQ(OffsetFor(c.count), c.offset) << c.count;
    }
}

TEST(BarLayout, PointsOfTypicalLayouts)
{
    // A range of 0..40 puts the value 40 on the header line (70). The scale maps the top of the
    // range to the header and the bottom of the range to 70 + 450.
    const Range range{0, 40};
    struct Case { int count; int itemWidth; QList<float> xs; };
    const Case cases[] = {
        {3, 313, {78, 409, 740}},
        {1, 976, {174}},
        {2, 479, {96, 593}},
        {7, 80, {36, 134, 232, 330, 428, 526, 624}},
    };
    // In every row the x positions step by the item width plus 18. For example 409 − 78 = 331 =
    // 313 + 18, and 134 − 36 = 98 = 80 + 18.
    for (const Case& c : cases) {
        ChartSeries entries;
        for (int i = 0; i < c.count; ++i)
            entries.append(ChartEntry(40));
        const QList<ChartPoint> points = Points(entries, c.itemWidth, range, 70, 450);
        ASSERT_EQ(points.size(), c.count);
        for (int i = 0; i < c.count; ++i) {
            EXPECT_EQ(points[i].X, c.xs[i]) << c.count << "/" << i;
            EXPECT_EQ(points[i].Y, 70) << "the largest value sits on the header";
        }
    }
    // PointY places a value by its distance from the range maximum. (40 − 10) / 40 = 0.75 of the
    // 450 height below the header.
    EXPECT_FLOAT_EQ(PointY(10, range, 70, 450), 70 + 0.75f * 450);
    // The range minimum lands on the plot bottom: 70 + 60 / 60 × 450 = 520.
    EXPECT_FLOAT_EQ(PointY(-20, Range{-20, 40}, 70, 450), 520);
    // A zero-width range would divide by zero. The expected result there is NaN rather than any
    // coordinate.
    EXPECT_TRUE(std::isnan(PointY(0, Range{0, 0}, 70, 450))) << "no span, no place";
}

TEST(BarLayout, BarsGrowFromTheOriginAQuarterLeftOfTheirPoint)
{
    // Bar is {Left, Top, Width, Height}. Left is the point's x less a quarter of the width,
    // rounded. For example 409 − 78.25 = 330.75 becomes 331, and 174 − 244 = −70.
    struct Case { ChartPoint point; int width; float origin; Bar bar; };
    const Case cases[] = {
        {{78, 70}, 313, 520, {0, 70, 313, 450}},
        {{409, 295}, 313, 520, {331, 295, 313, 225}},
        {{36, 600}, 80, 520, {16, 520, 80, 80}},    // below the zero line: hangs from it
        {{36, 520}, 80, 520, {16, 520, 80, 1}},     // zero: one unit high
        {{174, 70}, 976, 520, {-70, 70, 976, 450}}, // one entry reaches past the left edge
    };
    for (const Case& c : cases)
        EXPECT_EQ(BarFor(c.point, c.width, c.origin), c.bar);
}

TEST(BarLayout, KeyedStackingAgainstTheFirstSeries)
{
    // StackedTop takes the bar top, its height, the first series' stored top if any, an item
    // height of 500, a zero line of 520 and a header of 20.
    struct Case { float top; float height; std::optional<float> first; float result; };
    const Case cases[] = {
        {408.9f, 111.1f, 242.2f, 242.2f},  // shorter: covers the top of the first bar
        {20, 500, 75.6f, 20},              // taller: ends on the zero line (520)
        {300, 100, std::nullopt, 300},     // nothing stored: its own top
        {350, 150, std::nullopt, 20},      // bottom at the item height (500): the header
        {400, 101, std::nullopt, 20},      // within one unit of it
        {300, 221, std::nullopt, 300},     // bottom 521: not more than two past the zero line
        {300, 223, std::nullopt, 297},     // bottom 523: moved up onto the zero line
    };
    // The unstored cases snap to the header when the bottom is within one unit of the item height.
    // They shift up onto the zero line only when the bottom passes it by more than two. For
    // example 523 gives 300 − 3 = 297.
    for (const Case& c : cases)
        EXPECT_NEAR(StackedTop(c.top, c.height, c.first, 500, 520, 20), c.result, 1e-3);
}

TEST(BarLayout, LegendAdvanceAndAxes)
{
    // All three cases fit 40 + size × (length / 2, truncated, + 2). For "Kinds" that is 5 / 2 = 2,
    // then 2 + 2 = 4, so 40 + 80.
    EXPECT_EQ(LegendAdvance(QStringLiteral("Kind"), 20), 40 + 20 * 4);
    EXPECT_EQ(LegendAdvance(QStringLiteral("Kinds"), 20), 40 + 20 * 4); // half the length, truncated
    EXPECT_EQ(LegendAdvance(QString(), 16), 40 + 16 * 2);
}

// Legend entries where they ask to be while that fits; moved left, then onto a second row.
TEST(BarLayout, LegendRowKeepsEveryNameWhole)
{
    // Each row gives two requested lefts of 176 and 316, with the widths at the same index. The
    // invariants are checked first and the exact positions last, so a failure says which rule
    // broke.
    struct Case { const char* what; float width; QList<LegendSlot> expected; };
    const Case cases[] = {
        {"room enough: as asked", 1000, {{176, 0}, {316, 0}}},
        {"a long first name pushes the second on", 1000, {{176, 0}, {176 + 30 + 150 + 20, 0}}},
        {"too far right: the row moves left", 500, {{170, 0}, {310, 0}}},
        {"no row holds both: the second starts the next", 300, {{80, 0}, {60, 1}}},
    };
    // These are text widths paired by index with the cases above. The loop bound of 4 relies on
    // both arrays having four rows.
    const QList<float> widths[] = {{80, 110}, {150, 110}, {80, 150}, {180, 200}};
    for (int i = 0; i < 4; ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const QList<LegendSlot> placed = LegendRow({176, 316}, widths[i], c.width);
        ASSERT_EQ(placed.size(), 2);
        for (qsizetype k = 0; k < placed.size(); ++k) {
            EXPECT_EQ(placed[k].Row, c.expected[k].Row) << k;
            // Every entry, meaning its left plus the swatch-to-text step plus its text, must end
            // within the right margin.
            EXPECT_LE(placed[k].Left + LegendSwatchToText + widths[i][k], c.width - LegendMargin) << k;
            EXPECT_GE(placed[k].Left, LegendMargin) << k;
        }
        if (placed[1].Row == placed[0].Row) {
            // On a shared row the second entry must start after the first one's swatch, text and
            // gap. The second case's expectation spells out exactly that sum.
            EXPECT_GE(placed[1].Left, placed[0].Left + LegendSwatchToText + widths[i][0] + LegendGap) << "no overlap";
        }
        EXPECT_EQ(placed, c.expected);
    }
}

// Value texts at one entry: on what shows of each bar, else above the bars; never one on another.
TEST(BarLayout, ValueTextsOfOneEntryNeverOverlap)
{
    const float ascent = 13;
    struct Case { const char* what; QList<Bar> bars; QList<bool> onBar; };
    const Case cases[] = {
        {"a shorter second bar covers the top", {{0, 270, 80, 250}, {0, 270, 80, 100}}, {true, true}},
        {"the same rectangle twice", {{0, 370, 80, 150}, {0, 370, 80, 150}}, {false, true}},
        {"a taller second bar covers the first", {{0, 120, 80, 400}, {0, 70, 80, 450}}, {false, true}},
        {"two flat bars on the zero line", {{0, 520, 80, 1}, {0, 520, 80, 1}}, {false, false}},
        {"a sliver of the first shows", {{0, 300, 80, 220}, {0, 300, 80, 210}}, {false, true}},
        {"one bar", {{0, 400, 80, 120}}, {true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The ascent of 13 is the text height above the baseline. A text is on its bar only if
        // that whole height fits between the bar's top and bottom.
        const QList<ValuePlace> places = PlaceValueTexts(c.bars, ascent);
        ASSERT_EQ(places.size(), c.bars.size());
        for (qsizetype i = 0; i < places.size(); ++i) {
            EXPECT_EQ(places[i].OnBar, c.onBar[i]) << i;
            if (places[i].OnBar) {
                EXPECT_GE(places[i].Baseline - ascent, c.bars[i].Top) << i;
                EXPECT_LE(places[i].Baseline, c.bars[i].Top + c.bars[i].Height) << i;
            }
            // Every pair of baselines must be at least one ascent apart, whatever their placement.
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_GE(std::abs(places[i].Baseline - places[j].Baseline), ascent) << i << " over " << j;
        }
    }
}

// The axis on the bars' scale: 0 marked, steps to each end of the range, as many as fit.
TEST(BarLayout, ValueAxisSpansTheRangeWithZeroMarked)
{
    // Ticks come as zero, then positive steps up to the maximum, then negative ones down to the
    // minimum. Each side gets its own step: −20..80 with a gap of 40 gives 16 up but 10 down.
    struct Case { Range range; float minGap; QList<float> values; QList<bool> labelled; };
    const Case cases[] = {
        {{0, 40}, 26, {0, 8, 16, 24, 32, 40}, {true, true, true, true, true, true}},
        {{-20, 80}, 40, {0, 16, 32, 48, 64, 80, -10, -20}, {true, true, true, true, true, true, true, true}},
        {{-40, 0}, 26, {0, -8, -16, -24, -32, -40}, {true, true, true, true, true, true}},
        {{0, 40}, 200, {0, 20, 40}, {true, true, true}},      // two steps of 250 fit, three not
        {{-1, 1000}, 26, {0, 200, 400, 600, 800, 1000, -1}, {true, true, true, true, true, true, false}},
        {{0, 0}, 26, {}, {}},                                // no scale, no axis
    };
    for (const Case& c : cases) {
        // The axis is checked on 70..570. Two steps of 250 fit a minimum gap of 200, while three
        // steps of about 167 do not.
        const QList<Tick> ticks = ValueAxis(c.range, 70, 500, c.minGap);
        ASSERT_EQ(ticks.size(), c.values.size()) << c.range.Min << " " << c.range.Max;
        for (qsizetype i = 0; i < ticks.size(); ++i) {
            EXPECT_FLOAT_EQ(ticks[i].Value, c.values[i]);
            EXPECT_FLOAT_EQ(ticks[i].Y, PointY(c.values[i], c.range, 70, 500));
            EXPECT_EQ(ticks[i].Labelled, c.labelled[i]) << c.values[i];
            // Every shown value must also appear in AxisValues. Otherwise the width measured for
            // the axis column could be too narrow for a label.
            EXPECT_TRUE(AxisValues(c.range).contains(ticks[i].Value)) << "the axis column measures every value it shows";
        }
    }
    // The zero line sits 80 / 100 of the 500 height below the top.
    EXPECT_FLOAT_EQ(ZeroLine({-20, 80}, 70, 500), 70 + 400);
    // With no span, the zero line falls to the plot bottom (70 + 500) instead of dividing by zero.
    EXPECT_FLOAT_EQ(ZeroLine({0, 0}, 70, 500), 570);
}

TEST(ChartTexts, AxisFormats)
{
    // Rounding is half away from zero (2.5 → 3, −1234.5 → −1235). Amounts get thousands separators
    // and percents do not. NaN formats as 0, and 1e30 clamps to the largest 64-bit integer.
    struct Case { double value; QString amount; QString percent; };
    const Case cases[] = {
        {0, "0", "0%"},          {8, "8", "8%"},           {2.5, "3", "3%"},
        {0.6f, "1", "1%"},       {12345.4, "12,345", "12345%"}, {-1234.5, "-1,235", "-1235%"},
        {NAN, "0", "0%"},        {1e30, "9,223,372,036,854,775,807", "9223372036854775807%"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChartTexts::FormatAmount(c.value), c.amount) << c.value;
        EXPECT_EQ(ChartTexts::FormatPercent(c.value), c.percent) << c.value;
    }
    // The text colour constant must itself be a colour that ParseChartColor accepts.
    EXPECT_EQ(ParseChartColor(ChartTexts::ChartTextColorText).has_value(), true);
}

} // namespace
