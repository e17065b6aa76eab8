/*
 * Tests the keyed two-series bar chart both on a rendered image and on a RecordingCanvas. The
 * second series is drawn over the first on one 0–100 % scale, value labels sit on the part of
 * their bar that shows, and the axis can be drawn alone. The chart saves bar tops through
 * SaveBarTop, and later draws stack the second series on those saved tops. The tests check that
 * saved tops are kept, never replaced, never negative, and stay bounded over many repaints.
 * Configure applies the text sizes and orientation that every test here relies on before its first
 * draw.
 */
#include "ChartTestSupport.h"

#include "ui/shared/charts/ChartTexts.h"
#include "ui/shared/charts/ChartColors.h"
#include "ui/shared/charts/SeriesBarChartKeyed.h"

using namespace charttest;

namespace {

// These are the item names that both example series share, drawn as labels under the bars.
const QStringList Names{"North", "South", "East"};

class SeriesBarChartKeyedTest : public ChartTest
{
protected:
    // Label text is 20 and legend text is 24. Value texts show up at size 17, which the checks
    // below use to tell them apart.
    static void Configure(SeriesBarChartKeyed& chart, const QList<ChartSeries>& series)
    {
        chart.SetSeries(series);
        chart.SetLabelTextSize(20);
        chart.SetLabelOrientation(Chart::Horizontal);
        chart.SetLegendTextSize(24);
    }
    static QList<ChartSeries> Example()
    {
        return {Series({50, 80, 30}, Blue, Names, {"50", "80", "30"}),
                Series({20, 90, 30}, Orange, Names, {"20", "90", "30"})};
    }
    static QList<RecordingCanvas::Call> Bars(const RecordingCanvas& canvas)
    {
        // These are all Rect calls, here the bars, with the first series first: for three items,
        // indexes 0–2 are blue and 3–5 are orange.
        return canvas.Calls(RecordingCanvas::Kind::Rect);
    }
};

TEST_F(SeriesBarChartKeyedTest, StacksTheSecondSeriesAndShowsValueLabels)
{
    SeriesBarChartKeyed chart;
    Configure(chart, Example());
    const QImage image = Render(&chart, QSize(1170, 600));
    const QColor blue = QColor::fromRgba(Blue);
    const QColor orange = QColor::fromRgba(Orange);
    const QColor white = QColor::fromRgba(LightSurface);

    // A 20-row header above a 500-row plot puts the zero line at 520, so a value of v % has its
    // top at 520 - 5v.
    EXPECT_EQ(chart.HeaderHeight(), 20);
    EXPECT_FLOAT_EQ(chart.Origin(), 520);
    // One scale, 0 to 100 % over 500 px: 50 then 20: the second bar covers the top of the first
    // (270..370), the rest stays blue.
    EXPECT_TRUE(Near(At(image, 250, 300), orange));
    EXPECT_TRUE(Near(At(image, 250, 400), blue));
    EXPECT_TRUE(Near(At(image, 250, 236), white));
    // 80 then 90: the taller second bar stands on the zero line and covers the first; it ends
    // below the 100 % line.
    EXPECT_TRUE(Near(At(image, 600, 75), orange));
    EXPECT_TRUE(Near(At(image, 600, 65), white));
    EXPECT_TRUE(Near(At(image, 600, 515), orange));
    // 30 and 30: the same rectangle, the second on top.
    EXPECT_TRUE(Near(At(image, 900, 500), orange));
    // Both 30s reach 520 - 150 = 370, so row 345 is above them and row 500 shows only orange.
    EXPECT_TRUE(Near(At(image, 900, 345), white));
    // Value labels 15 left of the bar's centre, on the middle of what shows of their bar.
    EXPECT_TRUE(Inked(image, QRect(142, 439, 40, 12), blue)) << "50% on the blue part (370..520)";
    EXPECT_TRUE(Inked(image, QRect(142, 309, 40, 12), orange)) << "20% on the orange part";
    // The axis on the bars' scale: 0 % (tick at 520) to 100 % (at 20), in steps of 100.
    for (int k = 0; k <= 5; ++k) {
        // Ticks sit at x 71–74, from row 20 for 100 % down to row 520 for 0 %, and each value text
        // lies to their left at x 40–67, around its tick.
        EXPECT_TRUE(Inked(image, QRect(71, 20 + 100 * k - 1, 4, 3))) << "tick " << k;
        EXPECT_TRUE(Inked(image, QRect(40, 520 - 100 * k - 8, 28, 14))) << "value " << k;
    }
    EXPECT_TRUE(Inked(image, QRect(156 - 25, 540, 50, 30))) << "item labels";
    // Although a legend text size is set, nothing is drawn in the top 15 rows to the right of the
    // axis.
    EXPECT_FALSE(Inked(image, QRect(100, 0, 1070, 15))) << "no legend row";
}

TEST_F(SeriesBarChartKeyedTest, CallsAndStoredTops)
{
    SeriesBarChartKeyed chart;
    Configure(chart, Example());
    RecordingCanvas canvas;
    chart.Draw(canvas, 1170, 600);
    const auto bars = Bars(canvas);
    ASSERT_EQ(bars.size(), 6);
    // bars[0] is blue 50, with its top at 20 + 500 × 50 / 100 = 270 and its base at 520.
    EXPECT_NEAR(bars[0].B, 20 + 500 * 50 / 100.0, 1e-3);
    EXPECT_NEAR(bars[3].B, bars[0].B, 1e-3) << "shorter second bar starts at the first bar's top";
    EXPECT_NEAR(bars[3].D, 500 * 20 / 100.0, 1e-3) << "with the height of its own value";
    // Orange 90 is taller than blue 80, so it stands on 520 with its top at 520 - 450 = 70 instead
    // of stacking on blue's top.
    EXPECT_NEAR(bars[4].B, 70, 1e-3) << "taller second bar ends on the zero line";
    EXPECT_FLOAT_EQ(bars[4].B + bars[4].D, 520);

    const auto& tops = chart.BarTops();
    // The saved tops are indexed by series, then item, so tops[1][1] is the orange 90 bar's top of
    // 70.
    ASSERT_EQ(tops.size(), 2);
    EXPECT_EQ(tops[0].size(), 3);
    EXPECT_NEAR(tops[1][1], 70, 1e-3);

    const auto value = Texts(canvas, "50%");
    ASSERT_EQ(value.size(), 1);
    EXPECT_FLOAT_EQ(value[0].A, 0 + 313 / 2.0f - 15);
    // Orange ends at 270 + 100 = 370 and blue at 520, so this baseline is (370 + 520 + ascent) /
    // 2. That centres the text around row 445, on the blue part left uncovered.
    EXPECT_FLOAT_EQ(value[0].B, (bars[3].B + bars[3].D + bars[0].B + bars[0].D + ChartTextAscent(17)) / 2)
        << "centred on the part of the bar that the second one leaves";
    EXPECT_EQ(value[0].Paint.TextSize, 17);
    EXPECT_EQ(value[0].Paint.Color, ChartColors::TextOn(Blue)) << "black or white, whichever reads on the bar";
    EXPECT_EQ(Texts(canvas, "North").size(), 2) << "both series draw their item labels";
    for (const char* text : {"0%", "40%", "60%", "100%"})
        EXPECT_EQ(Texts(canvas, text).size(), 1) << text;
    // Each tick where a bar of its value ends: 100 % at the top of the plot, 40 % at 40 %.
    EXPECT_NEAR(Texts(canvas, "100%")[0].B, 20, 8);
    EXPECT_NEAR(Texts(canvas, "40%")[0].B, 520 - 200, 8);
    // The 0% text ends exactly at x 68, aligned to its right edge against the ticks.
    EXPECT_FLOAT_EQ(Texts(canvas, "0%")[0].A + MeasureChartText("0%", 20).width(), 68);

    // Later draws keep stacking on the first draw's tops, also at another size.
    canvas.Clear();
    chart.Draw(canvas, 1170, 800);
    // At height 800 the plot is taller, yet orange still starts at tops[0][0], the blue top of 270
    // saved by the 600-high draw.
    EXPECT_NEAR(Bars(canvas)[3].B, tops[0][0], 1e-3);
    EXPECT_EQ(chart.BarTops()[0].size(), 3);
}

// However the shares fall, from few users to many, no value text covers another.
TEST_F(SeriesBarChartKeyedTest, ValueTextsNeverOverlap)
{
    const QList<QList<float>> firsts = {{50, 30, 0}, {25, 25, 100, 0, 40, 12, 60, 33, 100, 5}};
    // The shares include equal pairs, zeros, 100 on one side only, and 5 beside 95. The second
    // case has ten items.
    const QList<QList<float>> seconds = {{48, 30, 0}, {25, 24, 0, 0, 45, 12, 10, 33, 100, 95}};
    for (qsizetype n = 0; n < firsts.size(); ++n) {
        QStringList labels;
        for (qsizetype k = 0; k < firsts[n].size(); ++k)
            labels << QStringLiteral("User %1").arg(k);
        ChartSeries first, second;
        for (qsizetype k = 0; k < labels.size(); ++k) {
            ChartEntry a(firsts[n][k]), b(seconds[n][k]);
            a.Label = b.Label = labels[k];
            a.ValueLabel = QString::number(firsts[n][k]);
            b.ValueLabel = QString::number(seconds[n][k]);
            a.Color = Blue;
            b.Color = Orange;
            first << a;
            second << b;
        }
        SeriesBarChartKeyed chart;
        Configure(chart, {first, second});
        chart.SetHideAxis(true);
        RecordingCanvas canvas;
        // The width grows by 100 per item, so it is 500 for three items and 1200 for ten.
        chart.Draw(canvas, int(100 * labels.size()) + 200, 900);
        const float ascent = ChartTextAscent(17);
        QList<QRectF> boxes;
        for (const RecordingCanvas::Call& text : canvas.Calls(RecordingCanvas::Kind::Text)) {
            // Value texts are picked out by size 17, unlike the item labels at 20. Each box runs
            // from baseline minus ascent down to the baseline, over the measured text width.
            if (text.Paint.TextSize == 17)
                boxes << QRectF(text.A, text.B - ascent, MeasureChartText(text.Text, 17).width(), ascent);
        }
        // There is one value text per bar: two series of three items give 6, and two of ten give
        // 20.
        ASSERT_EQ(boxes.size(), 2 * labels.size());
        for (qsizetype i = 0; i < boxes.size(); ++i) {
            // Each pair is compared once, so 20 boxes give 20 × 19 / 2 = 190 checks.
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_FALSE(boxes[i].intersects(boxes[j])) << n << ": text " << i << " on text " << j;
        }
    }
}

TEST_F(SeriesBarChartKeyedTest, SavedTopsAreNeverReplacedNorNegative)
{
    SeriesBarChartKeyed chart;
    // A negative top is refused outright, and not even a list for series 0 is created.
    chart.SaveBarTop(0, 1, -3);
    EXPECT_TRUE(chart.BarTops().isEmpty());
    chart.SaveBarTop(0, 1, 40);
    // The first top saved for an item wins, so 90 does not replace 40. Below, 0 is kept as a valid
    // top, and saving for series 1 grows the outer list to two.
    chart.SaveBarTop(0, 1, 90);
    chart.SaveBarTop(1, 0, 0);
    EXPECT_EQ(chart.BarTops()[0][1], 40);
    EXPECT_EQ(chart.BarTops()[1][0], 0);
}

TEST_F(SeriesBarChartKeyedTest, AxisOnlyWithoutLabelsAndTheEdgeCases)
{
    SeriesBarChartKeyed axis;
    Configure(axis, Example());
    axis.SetAxisOnly(true);
    RecordingCanvas canvas;
    // At width 80 only the axis is drawn: no bar and no item label, just lines and the six axis
    // values.
    axis.Draw(canvas, 80, 600);
    EXPECT_TRUE(Bars(canvas).isEmpty());
    EXPECT_EQ(canvas.Calls(RecordingCanvas::Kind::Line).size(), 7);
    EXPECT_EQ(canvas.Calls(RecordingCanvas::Kind::Text).size(), 6) << "0% to 100%, no labels needed";

    SeriesBarChartKeyed third; // a third series is ignored entirely
    Configure(third, {Series({10}, Blue), Series({5}, Orange), Series({7}, Blue, {"Third"}, {"7"})});
    third.SetHideAxis(true);
    canvas.Clear();
    third.Draw(canvas, 1170, 600);
    EXPECT_EQ(Bars(canvas).size(), 2);
    EXPECT_TRUE(Texts(canvas, "Third").isEmpty());
    // With the axis hidden, no Line call is made at all.
    EXPECT_TRUE(canvas.Calls(RecordingCanvas::Kind::Line).isEmpty());

    SeriesBarChartKeyed zeros; // all zero: flat bars on the zero line under the 0-100 % axis
    Configure(zeros, {Series({0, 0}, Blue, {}, {"0", "0"}), Series({0, 0}, Orange, {}, {"0", "0"})});
    canvas.Clear();
    zeros.Draw(canvas, 1170, 600);
    ASSERT_EQ(Bars(canvas).size(), 4);
    // The zero-height bars end at 521, one row past the 520 zero line of the 600-high layout
    // above.
    EXPECT_FLOAT_EQ(Bars(canvas)[0].B + Bars(canvas)[0].D, 521);
    // Each value label "0" is drawn as "0%", the same string as the axis's bottom value.
    EXPECT_EQ(Texts(canvas, "0%").size(), 5) << "four value texts and the axis label";
    EXPECT_EQ(Texts(canvas, "100%").size(), 1);
}

TEST_F(SeriesBarChartKeyedTest, RepaintsKeepMemoryBounded)
{
    SeriesBarChartKeyed chart;
    Configure(chart, Example());
    RecordingCanvas canvas;
    // After 2000 draws over the seven heights 600 to 606, the saved tops are still two series of
    // three.
    for (int i = 0; i < 2000; ++i) {
        canvas.Clear();
        chart.Draw(canvas, 1170, 600 + i % 7);
    }
    ASSERT_EQ(chart.BarTops().size(), 2);
    EXPECT_EQ(chart.BarTops()[0].size(), 3);
    EXPECT_EQ(chart.BarTops()[1].size(), 3);
}

} // namespace
