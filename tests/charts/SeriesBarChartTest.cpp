/*
 * Tests of SeriesBarChart. Each test configures a chart through one helper, then draws it either
 * into a real image with Render or into a RecordingCanvas, and checks the measured layout (item
 * width, label height, header height, origin and points) against pixels or recorded calls.
 * Recorded rectangles are split into bars and legend swatches by their 20 by 20 size. The cases
 * cover the layout numbers, the draw order and paints, edge cases, the axis-only and hide-axis
 * pair, empty and all-zero data, the kept scale, a QML declaration and memory across many
 * repaints.
 */
#include "ChartTestSupport.h"

#include "ui/shared/charts/ChartColors.h"
#include "ui/shared/charts/ChartTexts.h"
#include "ui/shared/charts/SeriesBarChart.h"

#include "platform/charts/ChartView.h"

#include "QuickTestSupport.h"

#include <cmath>

using namespace charttest;

namespace {

// Read once, for comparing the legend text's recorded paint colour.
const QRgb TextColor = ChartColors::TextColor();

// Shared setup for every case; C and D of a recorded Rect are its width and height, and A and B
// are its x and y.
class SeriesBarChartTest : public ChartTest
{
protected:
    // The creators' settings: label text size 20, level labels, legend text size 24.
    static void Configure(SeriesChartBase& chart, const QList<ChartSeries>& series, const QStringList& labels)
    {
        chart.SetSeries(series);
        chart.SetLabels(labels);
        chart.SetLabelTextSize(20);
        chart.SetLabelOrientation(Chart::Horizontal);
        chart.SetLegendTextSize(24);
    }
    // Keeps only the bars, dropping the legend swatches, which the draw test shows are recorded as
    // 20 by 20 rectangles.
    static QList<RecordingCanvas::Call> Bars(const RecordingCanvas& canvas)
    {
        return canvas.Where([](const RecordingCanvas::Call& c) {
            return c.CallKind == RecordingCanvas::Kind::Rect && !(c.C == 20 && c.D == 20);
        });
    }
};

TEST_F(SeriesBarChartTest, ThreeEntriesDrawBarsLabelsLegendAndAxis)
{
    SeriesBarChart chart;
    // The axis margin is already known before any series is set or drawn.
    EXPECT_EQ(chart.AxisMargin(), 78);
    // Points are filled only by a draw.
    EXPECT_TRUE(chart.Points().isEmpty());
    Configure(chart, {Series({10, 20, 40}, Blue, {"North", "South", "East"})}, {"Kind one"});
    const QImage image = Render(&chart, QSize(1170, 900));

    EXPECT_TRUE(chart.IsMeasured());
    // Three bars of 313 with two gaps of 18 end at x 975, and the step from one bar to the next is
    // 313 + 18 = 331.
    EXPECT_EQ(chart.ItemWidth(), 313);
    EXPECT_EQ(chart.LabelHeight(), 18);
    // The largest value of the one series.
    EXPECT_EQ(chart.SeriesMax(), 40);
    // The top of the tallest bar; the plot between it and the zero line is 820 - 70 = 750 high.
    EXPECT_EQ(chart.HeaderHeight(), 70);
    EXPECT_FLOAT_EQ(chart.Origin(), 820); // 900 less the 80 of the label band
    ASSERT_EQ(chart.Points().size(), 3);
    // A point's Y is 70 + 750 * (1 - value / 40): 10 gives 632.5, 20 gives 445 and 40 gives 70.
    // Its X sits a quarter of the item width (313 / 4, about 78) right of the bar's left edge.
    EXPECT_EQ(chart.Points()[0], (ChartPoint{78, 632.5f}));
    EXPECT_EQ(chart.Points()[1], (ChartPoint{409, 445}));
    EXPECT_EQ(chart.Points()[2], (ChartPoint{740, 70}));

    const QColor blue = QColor::fromRgba(Blue);
    const QColor white = QColor::fromRgba(LightSurface);
    // Bars: 0..313, 331..644 and 662..975, from their value up to the zero line at 820.
    EXPECT_TRUE(Near(At(image, 150, 640), blue));
    EXPECT_TRUE(Near(At(image, 150, 625), white));
    EXPECT_TRUE(Near(At(image, 500, 450), blue));
    EXPECT_TRUE(Near(At(image, 500, 440), white));
    EXPECT_TRUE(Near(At(image, 800, 75), blue));
    EXPECT_TRUE(Near(At(image, 800, 65), white));
    // The last column of the third bar, just above the zero line.
    EXPECT_TRUE(Near(At(image, 974, 815), blue));
    EXPECT_TRUE(Near(At(image, 322, 700), white)) << "the 18 between two bars";
    EXPECT_TRUE(Near(At(image, 980, 700), white));
    EXPECT_TRUE(Near(At(image, 800, 825), white)) << "nothing below the zero line";
    // Item labels in the band under the plot, centred on the bars.
    for (int centre : {156, 487, 818})
        EXPECT_TRUE(Inked(image, QRect(centre - 25, 840, 50, 30))) << centre;
    // The labels fill 840 to 875, so the last 25 rows stay empty.
    EXPECT_FALSE(Inked(image, QRect(0, 875, 1170, 25))) << "the band's bottom margin";
    // Legend: swatch at (176, 10), name from x 206 on the baseline 30.
    EXPECT_TRUE(Near(At(image, 186, 20), blue));
    EXPECT_TRUE(Near(At(image, 174, 20), white));
    EXPECT_TRUE(Inked(image, QRect(206, 12, 60, 18)));
    // Axis: x 78 from the zero line (820) up to the tallest bar (70), six ticks 150 apart,
    // values right-aligned to their left.
    EXPECT_TRUE(Inked(image, QRect(77, 100, 2, 1)));
    EXPECT_FALSE(Inked(image, QRect(77, 60, 2, 6))) << "the axis stops at the tallest bar";
    // Ticks at 820 - 150 * k give 820, 670, ... 70, that is, five steps of 750 / 5, with each tick
    // just left of the axis and each value further left.
    for (int k = 0; k <= 5; ++k) {
        const int y = 820 - 150 * k;
        EXPECT_TRUE(Inked(image, QRect(71, y - 1, 4, 3))) << "tick " << k;
        EXPECT_TRUE(Inked(image, QRect(52, y - 8, 16, 14))) << "value " << k;
    }
}

TEST_F(SeriesBarChartTest, DrawsTheStepsInTheirOrderWithTheirPaints)
{
    SeriesBarChart chart;
    Configure(chart, {Series({10, 20, 40}, Blue, {"North", "South", "East"}), Series({30, 5, 0}, Orange)},
              {"Kind one", "Kind two"});
    RecordingCanvas canvas;
    chart.Draw(canvas, 1170, 900);

    const auto bars = Bars(canvas);
    // Three entries in each of two series make six bars, with all of the first series drawn before
    // the second.
    ASSERT_EQ(bars.size(), 6);
    EXPECT_EQ(bars[3].Paint.Color, Orange);
    EXPECT_FLOAT_EQ(bars[3].A, 0) << "the second series uses the first series' x";
    // 30 on a scale up to 40 puts the top a quarter of the way down the 750: 70 + 187.5.
    EXPECT_FLOAT_EQ(bars[3].B, 70 + 750 * 0.25f);
    EXPECT_FLOAT_EQ(bars[5].D, 1) << "a zero bar is one unit high";
    // Bars are drawn without antialiasing, while the legend text uses it.
    EXPECT_FALSE(bars[0].Paint.IsAntialias);
    EXPECT_EQ(chart.Points().size(), 6);

    // Item labels once, under the first series.
    EXPECT_EQ(Texts(canvas, "North").size(), 1);
    // Legend: both names with their swatches, 40 + 20 * (4 + 2) apart.
    const auto first = Texts(canvas, "Kind one");
    const auto second = Texts(canvas, "Kind two");
    ASSERT_EQ(first.size(), 1);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(first[0].A, 206);
    EXPECT_EQ(first[0].B, 30);
    EXPECT_EQ(second[0].A, 206 + 160);
    EXPECT_EQ(first[0].Paint.TextSize, 24);
    EXPECT_EQ(first[0].Paint.Color, TextColor);
    EXPECT_TRUE(first[0].Paint.IsAntialias);
    const auto swatches = canvas.Where([](const RecordingCanvas::Call& c) {
        return c.CallKind == RecordingCanvas::Kind::Rect && c.C == 20 && c.D == 20;
    });
    ASSERT_EQ(swatches.size(), 2);
    EXPECT_EQ(swatches[1].Paint.Color, Orange);
    // Each swatch lies 30 left of its name (176 against 206) and moves by the same 160.
    EXPECT_EQ(swatches[1].A, 176 + 160);
    // Axis values of 0 .. 40 in fifths, each ending 10 left of the axis.
    for (const QString value : {"0", "8", "16", "24", "32", "40"}) {
        const auto text = Texts(canvas, value);
        ASSERT_EQ(text.size(), 1) << value.toStdString();
        EXPECT_EQ(text[0].Paint.TextSize, 20);
        // Each value's right edge lands at 68, which is the axis at 78 less 10.
        EXPECT_FLOAT_EQ(text[0].A + MeasureChartText(value, 20).width(), 68);
    }
}

TEST_F(SeriesBarChartTest, EdgeCasesOfTheLayout)
{
    {
        SeriesBarChart chart; // one entry: 976 wide, point x 174
        Configure(chart, {Series({5}, Blue, {"Only"})}, {"Kind"});
        RecordingCanvas canvas;
        chart.Draw(canvas, 1170, 900);
        EXPECT_EQ(chart.ItemWidth(), 976);
        EXPECT_EQ(chart.Points()[0].X, 174);
        // The bar starts a quarter of 976 (244) left of the point, so it begins off the canvas at
        // -70.
        EXPECT_EQ(Bars(canvas)[0].A, 174 - 244);
    }
    {
        SeriesBarChart chart; // seven entries: 80 wide from x 36 in steps of 98
        Configure(chart, {Series({1, 2, 3, 4, 5, 6, 7}, Blue)}, {"Kind"});
        const QImage image = Render(&chart, QSize(800, 600));
        EXPECT_EQ(chart.ItemWidth(), 80);
        for (int k = 0; k < 7; ++k) {
            // The step is 80 + 18 = 98, and each bar's left edge lies a quarter of 80 (20) left of
            // its point.
            const int left = 36 + 98 * k - 20;
            EXPECT_TRUE(Near(At(image, left + 1, 515), QColor::fromRgba(Blue))) << k;
            EXPECT_TRUE(Near(At(image, left + 79, 515), QColor::fromRgba(Blue))) << k;
            // Column 88 falls in the 18-wide gap after the bar.
            EXPECT_TRUE(Near(At(image, left + 88, 515), QColor::fromRgba(LightSurface))) << k;
        }
    }
    {
        SeriesBarChart chart; // a negative value hangs from the zero line
        Configure(chart, {Series({30, -10}, Blue)}, {"Kind"});
        RecordingCanvas canvas;
        chart.Draw(canvas, 1170, 900);
        // The values span -10 to 30, so the zero line lies 30 / 40 of the way down the 750.
        const float origin = 70 + 750 * 0.75f;
        EXPECT_FLOAT_EQ(chart.Origin(), origin);
        EXPECT_FLOAT_EQ(Bars(canvas)[1].B, origin);
        // The negative bar starts at the zero line and reaches the bottom of the plot at 900 - 80.
        EXPECT_FLOAT_EQ(Bars(canvas)[1].D, 900 - 80 - origin);
    }
    {
        SeriesBarChart chart; // a third series: not drawn, no points, but on the scale
        Configure(chart, {Series({10}, Blue), Series({20}, Orange), Series({80}, Blue)}, {"A", "B", "C"});
        RecordingCanvas canvas;
        chart.Draw(canvas, 1170, 900);
        // The third series still counts toward the maximum, although only the first two series are
        // drawn.
        EXPECT_EQ(chart.SeriesMax(), 80);
        EXPECT_EQ(chart.Points().size(), 2);
        EXPECT_EQ(Bars(canvas).size(), 2);
        EXPECT_TRUE(Texts(canvas, "C").isEmpty());
    }
    {
        SeriesBarChart chart; // two names and one series: only the first name
        Configure(chart, {Series({10}, Blue)}, {"A", "B"});
        RecordingCanvas canvas;
        chart.Draw(canvas, 1170, 900);
        // The legend shows one name per drawn series, so a surplus name is left out.
        EXPECT_EQ(Texts(canvas, "A").size(), 1);
        EXPECT_TRUE(Texts(canvas, "B").isEmpty());
    }
}

TEST_F(SeriesBarChartTest, AxisOnlyAndHideAxisSplitThePair)
{
    const QList<ChartSeries> series{Series({10, 20, 40}, Blue, {"North", "South", "East"})};
    SeriesBarChart axis;
    Configure(axis, series, {"Kind"});
    // A legend size of 0 falls back to the label size, as the check below expects.
    axis.SetLegendTextSize(0);
    axis.SetAxisOnly(true);
    RecordingCanvas canvas;
    axis.Draw(canvas, 80, 900);
    EXPECT_EQ(axis.LegendTextSize(), 20) << "0 takes the label text size";
    EXPECT_EQ(axis.Points().size(), 3) << "points are computed for the axis";
    EXPECT_TRUE(canvas.Calls(RecordingCanvas::Kind::Rect).isEmpty());
    EXPECT_TRUE(Texts(canvas, "North").isEmpty());
    EXPECT_TRUE(Texts(canvas, "Kind").isEmpty());
    // One axis line plus six ticks.
    EXPECT_EQ(canvas.Calls(RecordingCanvas::Kind::Line).size(), 7);

    SeriesBarChart noNames; // an axis-only chart without names draws nothing
    Configure(noNames, series, {});
    noNames.SetAxisOnly(true);
    canvas.Clear();
    noNames.Draw(canvas, 80, 900);
    // Without names, even the axis is not drawn.
    EXPECT_TRUE(canvas.Calls().isEmpty());

    SeriesBarChart bars;
    Configure(bars, series, {"Kind"});
    bars.SetHideAxis(true);
    canvas.Clear();
    bars.Draw(canvas, 1170, 900);
    EXPECT_EQ(Bars(canvas).size(), 3);
    EXPECT_EQ(Texts(canvas, "Kind").size(), 1);
    // Hiding the axis removes every line but keeps the bars and legend.
    EXPECT_TRUE(canvas.Calls(RecordingCanvas::Kind::Line).isEmpty());
}

TEST_F(SeriesBarChartTest, NothingToDivideByDrawsNoBarsAndNoAxis)
{
    // With a maximum of 0 there is no scale, so only what depends on x alone is drawn.
    SeriesBarChart zeros;
    Configure(zeros, {Series({0, 0, 0}, Blue, {"North", "South", "East"})}, {"Kind"});
    RecordingCanvas canvas;
    zeros.Draw(canvas, 1170, 900);
    EXPECT_TRUE(Bars(canvas).isEmpty());
    EXPECT_TRUE(canvas.Calls(RecordingCanvas::Kind::Line).isEmpty());
    EXPECT_EQ(Texts(canvas, "North").size(), 1) << "item labels depend on x alone";
    EXPECT_EQ(Texts(canvas, "Kind").size(), 1) << "and so does the legend";

    SeriesBarChart none;
    canvas.Clear();
    none.Draw(canvas, 1170, 900);
    EXPECT_TRUE(canvas.Calls().isEmpty());
    EXPECT_FALSE(none.IsMeasured()) << "a chart without series keeps its scale open";

    // An empty second series suppresses both the legend and the axis but not the first series'
    // bars.
    SeriesBarChart emptySecond; // a series without entries has no colour: no legend, no axis
    Configure(emptySecond, {Series({10, 20}, Blue), {}}, {"A", "B"});
    canvas.Clear();
    emptySecond.Draw(canvas, 1170, 900);
    EXPECT_EQ(Bars(canvas).size(), 2);
    EXPECT_TRUE(Texts(canvas, "A").isEmpty());
    EXPECT_TRUE(canvas.Calls(RecordingCanvas::Kind::Line).isEmpty());
}

TEST_F(SeriesBarChartTest, TheScaleOfTheFirstDrawStays)
{
    SeriesBarChart chart;
    Configure(chart, {Series({10, 40}, Blue)}, {"Kind"});
    RecordingCanvas canvas;
    chart.Draw(canvas, 1170, 900);
    chart.SetSeries({Series({10, 80}, Blue)});
    chart.Draw(canvas, 1170, 900);
    EXPECT_EQ(chart.SeriesMax(), 40);
    // The scale measured on the first draw is kept: 70 + 750 * (1 - 80 / 40) = -680, above the top
    // of the canvas.
    EXPECT_FLOAT_EQ(chart.Points()[1].Y, 70 - 750) << "80 on a scale up to 40";
}

#ifdef FC_SHARED_CHARTS_IN_MODULE
TEST_F(SeriesBarChartTest, PagesDeclareChartsInQml)
{
    quicktest::Scene scene(QSize(1170, 900));
    ASSERT_TRUE(scene.LoadData("import QtQuick\nimport FieldClient.Charts\nimport FieldClient.Shared\n"
                               "Rectangle { color: \"white\"\n"
                               "  ChartView { objectName: \"view\"; anchors.fill: parent; density: 1\n"
                               "    chart: SeriesBarChart { labelTextSize: 20; labelOrientation: Chart.Horizontal\n"
                               "      legendTextSize: 24; labels: [\"Kind one\"]; hideAxis: true\n"
                               "      series: [[{ value: 10, color: \"#2196F3\", label: \"North\" },\n"
                               "                { value: 40, color: \"#2196F3\", label: \"South\" }]] } } }"))
        << scene.Error().toStdString();
    auto* view = qobject_cast<ChartView*>(scene.FindItem(QStringLiteral("view")));
    ASSERT_TRUE(view);
    auto* chart = qobject_cast<SeriesBarChart*>(view->GetChart());
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->Series().size(), 1);
    EXPECT_EQ(chart->Series()[0][1].Label, "South");
    EXPECT_EQ(chart->LabelOrientation(), Chart::Horizontal);
    EXPECT_TRUE(chart->HideAxis());
    const QImage image = scene.Grab();
    EXPECT_EQ(chart->ItemWidth(), 479);
    // The value 40 is the maximum, so its bar reaches y 70; the first bar (10) starts at 632.5, so
    // 75 is white over it and 640 is blue.
    EXPECT_TRUE(Near(At(image, 700, 75), QColor::fromRgba(Blue))) << "the second bar reaches the header";
    EXPECT_TRUE(Near(At(image, 300, 75), Qt::white));
    EXPECT_TRUE(Near(At(image, 300, 640), QColor::fromRgba(Blue)));
}
#endif

// Counts DrawContent calls, so the test can see that a view's repaints go through the chart.
class CountingChart : public SeriesBarChart
{
public:
    int Draws = 0;

protected:
    void DrawContent(ChartCanvas& canvas, int width, int height) override
    {
        ++Draws;
        SeriesBarChart::DrawContent(canvas, width, height);
    }
};

TEST_F(SeriesBarChartTest, RepaintsKeepMemoryBounded)
{
    CountingChart chart;
    Configure(chart, {Series({10, 20, 40}, Blue), Series({5, 15, 25}, Orange)}, {"A", "B"});
    RecordingCanvas canvas;
    // The height alternates between 900, 899 and 898, so the layout changes between draws.
    for (int i = 0; i < 2000; ++i) {
        canvas.Clear();
        chart.Draw(canvas, 1170, 900 - i % 3); // also across changes of size
    }
    EXPECT_EQ(chart.Points().size(), 6);
    const auto capacity = chart.Points().capacity();
    for (int i = 0; i < 2000; ++i)
        chart.Draw(canvas, 1170, 900);
    // Repeated draws replace the points without growing their storage.
    EXPECT_EQ(chart.Points().capacity(), capacity);

    // The same through a view's repaints.
    quicktest::Scene scene(QSize(1170, 900));
    ASSERT_TRUE(scene.LoadData("import QtQuick\nimport FieldClient.Charts\nChartView { density: 1 }"))
        << scene.Error().toStdString();
    auto* view = qobject_cast<ChartView*>(scene.Root());
    view->SetChart(&chart);
    for (int i = 0; i < 30; ++i) {
        view->update();
        ASSERT_TRUE(scene.WaitRendered());
        EXPECT_EQ(chart.Points().size(), 6);
    }
    // 4000 direct draws plus at least one per rendered view update.
    EXPECT_GE(chart.Draws, 4000 + 30);
    view->SetChart(nullptr);
}

} // namespace
