/*
 * Exercises BarLineChart, which draws its first series as bars, its second as a line with round
 * markers, and a value axis on the bars' scale. The chart is drawn two ways. Rendered to an image,
 * it is checked by pixel colours; drawn into a RecordingCanvas, it is checked by the recorded
 * geometry of each call. Configure gives every test the same label sizes and horizontal labels.
 * Line gives the second series an orange first entry and green others, so every marker and segment
 * must take the first entry's colour. The plot runs from 70 down to the height less 80.
 */
#include "ChartTestSupport.h"

#include "ui/shared/charts/BarLineChart.h"
#include "ui/shared/charts/ChartTexts.h"

using namespace charttest;

namespace {

// Green marks the line entries after the first. Any green pixel or call would show the line used
// an entry other than the first.
constexpr QRgb Green = 0xFF7ED321;

class BarLineChartTest : public ChartTest
{
protected:
    static void Configure(BarLineChart& chart, const QList<ChartSeries>& series, const QStringList& labels)
    {
        chart.SetSeries(series);
        chart.SetLabels(labels);
        chart.SetLabelTextSize(20);
        chart.SetLabelOrientation(Chart::Horizontal);
        chart.SetLegendTextSize(24);
    }
    static ChartSeries Line(std::initializer_list<float> values)
    {
        ChartSeries series = Series(values, Green);
        series.first().Color = Orange; // the line takes the first entry's colour only
        return series;
    }
};

TEST_F(BarLineChartTest, DrawsBarsALineWithMarkersAndTheAxisOnTheirScale)
{
    BarLineChart chart;
    Configure(chart, {Series({10, 20, 40}, Blue, {"North", "South", "East"}), Line({30, 5, 20})}, {"Bars", "Line"});
    // At 1170 × 600 the three bars are 313 wide at x 78, 409 and 740, and the zero line is at 600
    // − 80 = 520.
    const QImage image = Render(&chart, QSize(1170, 600));
    const QColor blue = QColor::fromRgba(Blue);
    const QColor orange = QColor::fromRgba(Orange);
    const QColor white = QColor::fromRgba(LightSurface);

    // All values are positive here, so the range is 0..40 and the zero line is the plot bottom.
    EXPECT_FLOAT_EQ(chart.Origin(), 520);
    // Bars of the first series, from their value down to the zero line at 520.
    EXPECT_TRUE(Near(At(image, 200, 410), blue));
    // The value 10 puts the top at 70 + 0.75 × 450 = 407.5. So y 410 is inside the bar and y 404
    // is above it.
    EXPECT_TRUE(Near(At(image, 200, 404), white));
    EXPECT_TRUE(Near(At(image, 500, 300), blue));
    EXPECT_TRUE(Near(At(image, 900, 75), blue));
    EXPECT_TRUE(Near(At(image, 900, 525), white));
    // Markers a fifth of the bar width (62) right of the points, radius 8, in the first entry's colour.
    EXPECT_TRUE(Near(At(image, 140, 182), orange));
    EXPECT_TRUE(Near(At(image, 471, 463), orange));
    EXPECT_TRUE(Near(At(image, 802, 295), orange));
    // Being 12 above the centre puts this pixel outside the radius of 8.
    EXPECT_TRUE(Near(At(image, 140, 170), white)) << "radius 8";
    // The line between them.
    EXPECT_TRUE(Near(At(image, 305, 323), orange, 60));
    EXPECT_TRUE(Near(At(image, 636, 379), orange, 60));
    // The axis on the bars' scale: 0 at the zero line (520), 40 at the tallest bar's top (70),
    // marks 90 apart, values right-aligned against them.
    EXPECT_TRUE(Inked(image, QRect(77, 100, 2, 1)));
    EXPECT_FALSE(Inked(image, QRect(77, 55, 2, 10))) << "nothing above 70";
    // Six ticks, 0 to 40 in steps of 8, are each 450 / 5 = 90 apart. Their texts lie in x 50..67,
    // left of the axis.
    for (int k = 0; k <= 5; ++k) {
        EXPECT_TRUE(Inked(image, QRect(71, 520 - 90 * k - 1, 4, 3))) << "tick " << k;
        EXPECT_TRUE(Inked(image, QRect(50, 520 - 90 * k - 8, 18, 14))) << "value " << k;
    }
    EXPECT_FALSE(Inked(image, QRect(73, 523, 5, 6))) << "no tick below 520";
    // Item labels under the bars, legend at the top.
    EXPECT_TRUE(Inked(image, QRect(156 - 25, 540, 50, 30)));
    EXPECT_TRUE(Near(At(image, 186, 20), blue));
    EXPECT_TRUE(Near(At(image, 186 + 120, 20), orange)) << "swatch of the line series";
}

TEST_F(BarLineChartTest, CallsForBarsLineAndAxis)
{
    BarLineChart chart;
    Configure(chart, {Series({10, -5, 40}, Blue, {"North", "South", "East"}), Line({30, 5, 20}), Series({1}, Blue)},
              {"Bars", "Line"});
    RecordingCanvas canvas;
    chart.Draw(canvas, 1170, 600);
    // The filter drops rects whose third recorded value is 20. That leaves only the bars, which
    // are 313 wide here.
    const auto rects = canvas.Where([](const RecordingCanvas::Call& c) {
        return c.CallKind == RecordingCanvas::Kind::Rect && c.C != 20;
    });
    // One range over every series, -5 to 40: the zero line at 70 + 40/45 of 450.
    EXPECT_FLOAT_EQ(chart.Origin(), 470);
    // Only the first series is drawn as bars. The third series adds neither bars nor markers.
    ASSERT_EQ(rects.size(), 3);
    EXPECT_EQ(rects[1].A, 409 - 78);
    EXPECT_FLOAT_EQ(rects[1].B, 470) << "a negative value hangs from the zero line";
    EXPECT_FLOAT_EQ(rects[1].D, 50);
    EXPECT_EQ(Texts(canvas, "South").size(), 1);
    // Points are computed for all series, 3 + 3 + 1, even though only two of them are drawn.
    EXPECT_EQ(chart.Points().size(), 7) << "points for every series, a third one too";

    const auto circles = canvas.Calls(RecordingCanvas::Kind::Circle);
    ASSERT_EQ(circles.size(), 3);
    // The marker sits a fifth of 313, truncated to 62, right of the first point.
    EXPECT_EQ(circles[0].A, 78 + 62);
    EXPECT_EQ(circles[0].C, 8);
    for (const auto& circle : circles)
        EXPECT_EQ(circle.Paint.Color, Orange);
    const auto lines = canvas.Where([](const RecordingCanvas::Call& c) {
        // A stroke width of 3 picks out the line segments. Three markers give two segments.
        return c.CallKind == RecordingCanvas::Kind::Line && c.Paint.StrokeWidth == 3;
    });
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].A, 140);
    EXPECT_EQ(lines[0].C, 471);
    EXPECT_EQ(lines[1].Paint.Color, Orange);

    // A stroke width of 0 at x 78 picks out the axis line. It spans the whole plot, 70..520, not
    // just up to the zero line at 470.
    const auto axis = canvas.Where([](const RecordingCanvas::Call& c) {
        return c.CallKind == RecordingCanvas::Kind::Line && c.Paint.StrokeWidth == 0 && c.A == 78 && c.C == 78;
    });
    ASSERT_EQ(axis.size(), 1);
    EXPECT_EQ(axis[0].B, 70);
    EXPECT_EQ(axis[0].D, 520);
    // Each value text is vertically centred near its tick: 0 at the zero line, 40 at the top, −5
    // at the bottom.
    EXPECT_NEAR(Texts(canvas, "0")[0].B, 470, 8);
    EXPECT_NEAR(Texts(canvas, "40")[0].B, 70, 8);
    EXPECT_NEAR(Texts(canvas, "-5")[0].B, 520, 8);
}

TEST_F(BarLineChartTest, EdgeCasesOfTheSecondSeriesAndTheScale)
{
    struct Case { QList<ChartSeries> series; int circles; int lines; int bars; };
    // The hidden axis means every Line call counted here belongs to the line series.
    const Case cases[] = {
        {{Series({10, 20}, Blue)}, 0, 0, 2},                 // bars only
        {{Series({10, 20}, Blue), {}}, 0, 0, 2},             // an empty second series draws no line
        {{Series({10, 20}, Blue), Line({15})}, 1, 0, 2},     // one marker, no line
        {{Series({0, 0}, Blue), Line({0, 0})}, 0, 0, 0},     // nothing to divide by
    };
    for (const Case& c : cases) {
        BarLineChart chart;
        Configure(chart, c.series, {"Bars", "Line"});
        chart.SetHideAxis(true);
        RecordingCanvas canvas;
        chart.Draw(canvas, 1170, 600);
        EXPECT_EQ(canvas.Calls(RecordingCanvas::Kind::Circle).size(), c.circles);
        EXPECT_EQ(canvas.Calls(RecordingCanvas::Kind::Line).size(), c.lines);
        const auto bars = canvas.Where([](const RecordingCanvas::Call& c) {
            return c.CallKind == RecordingCanvas::Kind::Rect && c.C != 20;
        });
        EXPECT_EQ(bars.size(), c.bars);
    }
}

TEST_F(BarLineChartTest, ZeroBarsLieOnTheZeroLine)
{
    // Values −5..0 make the range's top zero, so the origin is the header (70). Zero bars there
    // get the minimum height of 1.
    BarLineChart chart; // nothing above 0: the zero line is the top of the plot
    Configure(chart, {Series({0, 0}, Blue), Line({0, 0}), Series({-5}, Blue)}, {"Bars"});
    chart.SetHideAxis(true);
    RecordingCanvas canvas;
    chart.Draw(canvas, 1170, 600);
    const auto bars = canvas.Where([](const RecordingCanvas::Call& c) {
        return c.CallKind == RecordingCanvas::Kind::Rect && c.C != 20;
    });
    ASSERT_EQ(bars.size(), 2);
    EXPECT_EQ(bars[0].B, 70);
    EXPECT_EQ(bars[0].D, 1);
}

TEST_F(BarLineChartTest, AxisOnlyStandsAtTheColumnsRightEdgeAtAnyHeight)
{
    BarLineChart chart;
    Configure(chart, {Series({10, 20, 40}, Blue), Line({30, 5, 20})}, {"Bars", "Line"});
    chart.SetAxisOnly(true);
    RecordingCanvas canvas;
    // Axis-only mode at 120 wide and 900 high draws no bars or markers, only lines and texts.
    chart.Draw(canvas, 120, 900);
    EXPECT_TRUE(canvas.Calls(RecordingCanvas::Kind::Rect).isEmpty());
    EXPECT_TRUE(canvas.Calls(RecordingCanvas::Kind::Circle).isEmpty());
    const auto lines = canvas.Calls(RecordingCanvas::Kind::Line);
    // The first of the seven lines is the axis at x 118.5. It runs from 70 to 900 − 80, so its
    // position follows the view's width and height.
    ASSERT_EQ(lines.size(), 7);
    EXPECT_FLOAT_EQ(lines[0].A, 118.5);
    EXPECT_EQ(lines[0].B, 70);
    EXPECT_EQ(lines[0].D, 900 - 80);
    // A six-digit value fits the column, right-aligned before its mark.
    BarLineChart wide;
    Configure(wide, {Series({420700, 1}, Blue)}, {"Bars"});
    wide.SetAxisOnly(true);
    RecordingCanvas column;
    wide.Draw(column, 120, 900);
    const auto top = Texts(column, "420,700");
    ASSERT_EQ(top.size(), 1);
    EXPECT_GE(top[0].A, 0);
    // The widest value text must end at least 8 short of the axis, yet start at or right of 0.
    EXPECT_LE(top[0].A + MeasureChartText("420,700", 20).width(), 118.5 - 8);
    EXPECT_GE(top[0].B - ChartTextAscent(20), 0) << "the top value is not clipped";
}

} // namespace
