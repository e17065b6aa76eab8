/*
 * Covers the shared chart machinery that concrete charts build on. This includes colour parsing
 * and PainterCanvas drawing onto a QImage. It also covers the Chart base class's defaults and
 * geometry helpers: label measurement, footer height and placement, item size and y origin. The
 * file then checks DistributionLayout's slice and caption maths, DistributionChart's drawing, and
 * ChartView, which scales the canvas by a density and redraws when its chart changes. BoxChart is
 * the smallest possible Chart: it draws one known rectangle and records the canvas size. That lets
 * scaling be read both from its fields and from pixels.
 */
#include "ChartTestSupport.h"

#include "platform/charts/ChartView.h"
#include "platform/charts/DistributionChart.h"
#include "platform/charts/DistributionLayout.h"

#include "QuickTestSupport.h"

#include <QPainter>

#include <cmath>

using namespace charttest;

namespace {

// Fills one rectangle, so the view's scaling can be read off the pixels.
class BoxChart : public Chart
{
public:
    // This is the canvas size passed to the last DrawContent, in canvas units, so it already
    // includes the density.
    QSize LastSize;
    // Counts DrawContent calls.
    int Draws = 0;

protected:
    // The rectangle covers canvas x 10..109 and y 10..59. The view tests convert their pixel
    // probes back into these units.
    void DrawContent(ChartCanvas& canvas, int width, int height) override
    {
        LastSize = QSize(width, height);
        ++Draws;
        ChartPaint paint;
        paint.Color = Blue;
        canvas.DrawRect(10, 10, 100, 50, paint);
    }
};

TEST(ChartColor, ParsesHexTextsAlphaFirst)
{
    struct Case { QString text; std::optional<QRgb> expected; };
    // The cases accept #RRGGBB as opaque and #AARRGGBB with alpha first. The 3- and 4-digit forms
    // double each digit (#8f80 → 88FF8800), and the '#' and surrounding spaces are optional. Any
    // other length, non-hex digits or colour names yield nullopt.
    const Case cases[] = {
        {"#2196F3", 0xFF2196F3},  {"#332196F3", 0x332196F3}, {"#A0FFFFFF", 0xA0FFFFFF},
        {"#f80", 0xFFFF8800},     {"#8f80", 0x88FF8800},     {"2196f3", 0xFF2196F3},
        {"  #000000 ", 0xFF000000}, {"", std::nullopt},       {"#12345", std::nullopt},
        {"#GG0000", std::nullopt}, {"red", std::nullopt},    {"#1234567890", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ParseChartColor(c.text), c.expected) << c.text.toStdString();
    // ParseChartColorOr returns the fallback when the text does not parse.
    EXPECT_EQ(ParseChartColorOr(u"nonsense", 0xFF010203), 0xFF010203u);
}

TEST(PainterCanvas, PaintsRectsLinesCirclesAndTextAtCanvasUnits)
{
    QImage image(200, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        PainterCanvas canvas(&painter);
        ChartPaint fill;
        fill.Color = Blue;
        // A rect of width 20 fills columns 10..29, so x 30 must stay white.
        canvas.DrawRect(10, 10, 20, 30, fill); // covers x 10..29, y 10..39
        ChartPaint translucent;
        translucent.Color = *ParseChartColor(u"#332196F3");
        canvas.DrawRect(100, 10, 20, 20, translucent);
        ChartPaint stroke;
        stroke.PaintStyle = ChartPaint::Style::Stroke;
        stroke.Color = Orange;
        stroke.StrokeWidth = 4;
        canvas.DrawRect(40, 10, 30, 30, stroke); // an outline only
        canvas.DrawLine(150, 10, 150, 90, stroke);
        canvas.DrawCircle(180, 80, 8, fill);
        ChartPaint text;
        text.TextSize = 20;
        text.IsAntialias = true;
        canvas.DrawText(QStringLiteral("Hg"), 10, 80, text);
    }
    EXPECT_TRUE(Near(image.pixelColor(10, 10), QColor::fromRgba(Blue)));
    EXPECT_TRUE(Near(image.pixelColor(29, 39), QColor::fromRgba(Blue)));
    EXPECT_TRUE(Near(image.pixelColor(30, 25), Qt::white));
    EXPECT_TRUE(Near(image.pixelColor(9, 25), Qt::white));
    // 20 % blue over white.
    const QColor blended = image.pixelColor(110, 20);
    // Alpha 0x33 is 20%, so red = 255 − 0.2 × (255 − 0x21) ≈ 208.
    EXPECT_NEAR(blended.red(), 255 - 0.2 * (255 - 0x21), 3);
    EXPECT_TRUE(Near(image.pixelColor(40, 25), QColor::fromRgba(Orange)));
    EXPECT_TRUE(Near(image.pixelColor(55, 25), Qt::white));
    EXPECT_TRUE(Near(image.pixelColor(150, 50), QColor::fromRgba(Orange)));
    EXPECT_TRUE(Near(image.pixelColor(180, 80), QColor::fromRgba(Blue)));
    // Text is drawn with its baseline at y 80. Ink appears above it, and nothing lies well below
    // it.
    EXPECT_TRUE(Inked(image, QRect(10, 62, 25, 18), Qt::white)) << "text above its baseline";
    EXPECT_FALSE(Inked(image, QRect(10, 86, 25, 10), Qt::white)) << "nothing far below the baseline";
}

TEST(ChartBase, DefaultsAndTheOrientationThatZeroStandsFor)
{
    BoxChart chart;
    // Defaults are a label text size of 16, vertical labels, a margin of 20, a point area opacity
    // of 100, and animation on.
    EXPECT_EQ(chart.LabelTextSize(), 16);
    EXPECT_EQ(chart.LabelOrientation(), Chart::Vertical);
    EXPECT_EQ(chart.Margin(), 20);
    EXPECT_EQ(chart.PointAreaOpacity(), 100);
    EXPECT_TRUE(chart.Animated());
    chart.SetLabelOrientation(Chart::Horizontal);
    EXPECT_EQ(chart.LabelOrientation(), Chart::Horizontal);
    // An orientation of 0 reads as Vertical.
    chart.SetLabelOrientation(0);
    EXPECT_EQ(chart.LabelOrientation(), Chart::Vertical);
    // Opacity is clamped to 255.
    chart.SetPointAreaOpacity(300);
    EXPECT_EQ(chart.PointAreaOpacity(), 255);
}

TEST(ChartBase, FooterItemSizeAndOriginFollowTheEntries)
{
    BoxChart chart;
    chart.SetLabelTextSize(20);
    const QList<QRectF> rects = chart.MeasureLabels({QStringLiteral("North"), QStringLiteral("A much longer label")});
    ASSERT_EQ(rects.size(), 2);
    EXPECT_GT(rects[1].width(), rects[0].width());
    EXPECT_GT(rects[0].height(), 18);
    // Vertical labels stand on end, so the footer needs the widest label's width plus 40 of
    // margin.
    EXPECT_FLOAT_EQ(chart.FooterHeight(rects, Chart::Horizontal), 80); // two margins and two lines
    EXPECT_FLOAT_EQ(chart.FooterHeight(rects, Chart::Vertical), 40 + float(rects[1].width()));

    chart.SetEntries(Series({10, 20, 40}, Blue));
    // Width is (1170 − 80) / 3 per entry. Height is 900 − 80 − 70 = 750.
    EXPECT_EQ(chart.ItemSize(1170, 900, 80, 70), (ChartSize{(1170.0f - 80) / 3, 750}));
    // Sizes smaller than the margins clamp to zero.
    EXPECT_EQ(chart.ItemSize(10, 100, 80, 70), (ChartSize{0, 0})) << "never negative";

    struct Case { std::initializer_list<float> values; float origin; };
    // The origin sits max / (max − min) of the height below 70. For {10, −30} that is 10 / 40 ×
    // 750 = 187.5.
    const Case cases[] = {
        {{10, 20, 40}, 70 + 750},        // all above zero: the bottom of the plot
        {{10, -30}, 70 + 750 * 0.25f},   // a quarter of the span above zero
        {{-10, -20}, 70},                // all below zero: the top
        {{0, 0}, 70 + 750},              // no span: the bottom, nothing divided
        {{}, 70 + 750},
    };
    for (const Case& c : cases) {
        chart.SetEntries(Series(c.values, Blue));
        EXPECT_FLOAT_EQ(chart.YOrigin(750, 70), c.origin);
    }
}

TEST(ChartBase, FooterTextsSitUnderTheirAnchors)
{
    BoxChart chart;
    chart.SetLabelTextSize(20);
    chart.SetLabelOrientation(Chart::Horizontal);
    const QStringList texts{QStringLiteral("North"), QString(), QStringLiteral("East")};
    const QList<QRectF> rects = chart.MeasureLabels(texts);
    RecordingCanvas canvas;
    // The anchors give each label's centre x. The arguments 900 and 80 are the view height and the
    // footer height.
    chart.DrawFooter(canvas, texts, rects, {{100, 0}, {300, 0}, {500, 0}}, {200, 750}, 900, 80);
    const auto calls = canvas.Calls(RecordingCanvas::Kind::Text);
    ASSERT_EQ(calls.size(), 2) << "an empty label draws nothing";
    EXPECT_NEAR(calls[0].A + rects[0].width() / 2, 100, 0.01);
    // The baseline is the footer top (900 − 80) plus a margin of 20 plus the text's ascent.
    EXPECT_FLOAT_EQ(calls[0].B, 900 - 80 + 20 + ChartTextAscent(20));
    EXPECT_EQ(calls[1].Text, "East");
    EXPECT_EQ(calls[0].Paint.Color, DefaultChartLabelColor);

    chart.SetLabelOrientation(Chart::Vertical);
    canvas.Clear();
    chart.DrawFooter(canvas, texts, rects, {{100, 0}, {300, 0}, {500, 0}}, {200, 750}, 900, 200);
    const auto rotated = canvas.Calls(RecordingCanvas::Kind::Text);
    ASSERT_EQ(rotated.size(), 2);
    // Vertical labels are drawn rotated −90°. Their baseline x-offset of the label width makes
    // each end at the top of the footer band.
    EXPECT_EQ(rotated[0].E, -90);
    EXPECT_NEAR(rotated[0].B, 900 - 200 + 20 + rects[0].width(), 0.01) << "ends at the top of the band";
}

TEST(DistributionLayout, SlicesShareTheCircleOfPositiveValues)
{
    struct Case { QList<float> values; QList<DistributionLayout::Slice> slices; };
    // Only positive finite values take a share, starting at −90°. Index keeps the entry's original
    // position, so {−1, 3, 0, NaN} gives a single full circle for index 1.
    const Case cases[] = {
        {{1, 2, 1}, {{0, -90, 90}, {1, 0, 180}, {2, 180, 90}}},
        {{-1, 3, 0, NAN}, {{1, -90, 360}}},
        {{0, 0}, {}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        const auto slices = DistributionLayout::Slices(c.values);
        ASSERT_EQ(slices.size(), c.slices.size());
        for (int i = 0; i < slices.size(); ++i) {
            EXPECT_EQ(slices[i].Index, c.slices[i].Index);
            EXPECT_NEAR(slices[i].Start, c.slices[i].Start, 1e-4);
            EXPECT_NEAR(slices[i].Sweep, c.slices[i].Sweep, 1e-4);
        }
    }
}

TEST(DistributionLayout, CaptionsStackWithoutOverlapInsideTheirBand)
{
    struct Case { QList<float> wishes; QList<float> placed; };
    // Captions are pushed apart by their height of 20 in wish order, and each keeps its input
    // slot. The cases fit centres held half a height inside the band: 0 + 10 and 590 − 10.
    const Case cases[] = {
        {{100, 300}, {100, 300}},                // apart already
        {{100, 110, 105}, {100, 140, 120}},      // pushed down in the order of their wish
        {{590, 595}, {560, 580}},                // pushed past the bottom: moved up
        {{-50}, {10}},                           // kept inside the top
    };
    for (const Case& c : cases) {
        // The arguments are the wishes, the caption height of 20, the band top of 0 and the bottom
        // of 590.
        const QList<float> placed = DistributionLayout::StackCaptions(c.wishes, 20, 0, 590);
        ASSERT_EQ(placed.size(), c.placed.size());
        for (int i = 0; i < placed.size(); ++i)
            EXPECT_FLOAT_EQ(placed[i], c.placed[i]) << i;
    }
}

TEST(DistributionChart, RingOfSlicesWithCaptionsAndNothingForAZeroTotal)
{
    DistributionChart chart;
    EXPECT_EQ(chart.CaptionLayoutMode(), DistributionChart::BesideSlices);
    RecordingCanvas canvas;
    chart.SetEntries(Series({0, 0}, Blue, {"A", "B"}, {"0%", "0%"}));
    chart.Draw(canvas, 780, 600);
    // The same canvas is reused without Clear. That is possible because the zero-total draw
    // recorded nothing.
    EXPECT_TRUE(canvas.Calls().isEmpty()) << "a zero total has no share to draw";

    ChartSeries entries = Series({1, 2, 0}, Blue, {"North", "South", "Empty"}, {"33.3%", "66.7%", "0%"});
    entries[1].Color = Orange;
    entries[1].ValueLabelColor = Orange;
    chart.SetEntries(entries);
    chart.SetCaptionLayoutMode(DistributionChart::SideColumns);
    // The zero entry gets no arc and no caption.
    chart.Draw(canvas, 780, 600);
    const auto arcs = canvas.Calls(RecordingCanvas::Kind::Arc);
    ASSERT_EQ(arcs.size(), 2) << "no slice for a zero value";
    EXPECT_EQ(arcs[0].Paint.Color, Blue);
    EXPECT_EQ(arcs[1].Paint.Color, Orange);
    // Each drawn slice gives up 0.8° of sweep, so two slices cover 360 − 1.6.
    EXPECT_NEAR(arcs[0].D + arcs[1].D, 360 - 2 * 0.8, 0.01);
    ASSERT_EQ(Texts(canvas, "66.7%").size(), 1);
    EXPECT_EQ(Texts(canvas, "66.7%")[0].Paint.Color, Orange);
    EXPECT_EQ(Texts(canvas, "South").size(), 1);
    EXPECT_TRUE(Texts(canvas, "Empty").isEmpty());
}

class ChartViewTest : public ChartTest
{
};

TEST_F(ChartViewTest, ScalesTheCanvasByTheDensityAndRedrawsOnChange)
{
    BoxChart chart;
    // A density of 2 doubles the canvas: the 100 × 100 item becomes 200 × 200 canvas units.
    const QImage image = Render(&chart, QSize(100, 100), 2);
    EXPECT_EQ(chart.LastSize, QSize(200, 200)) << "canvas units are item units times the density";
    // Item pixels are canvas units halved, so the rectangle's canvas 10..109 spans item 5..54.
    EXPECT_TRUE(Near(At(image, 6, 6), QColor::fromRgba(Blue)));   // canvas 12, 12
    EXPECT_TRUE(Near(At(image, 54, 29), QColor::fromRgba(Blue))); // canvas 108, 58
    EXPECT_TRUE(Near(At(image, 57, 20), Qt::white));              // canvas 114: past the right edge
    EXPECT_TRUE(Near(At(image, 20, 32), Qt::white));              // canvas 64: below it

    // A view density of 0 makes the view fall back to the display density set here.
    ChartDisplay::SetDensity(3); // the display's density when the view sets none
    Render(&chart, QSize(100, 100), 0);
    EXPECT_EQ(chart.LastSize, QSize(300, 300));
}

TEST_F(ChartViewTest, FollowsItsChartFromQml)
{
    quicktest::Scene scene(QSize(300, 200));
    ASSERT_TRUE(scene.LoadData("import QtQuick\nimport FieldClient.Charts\n"
                               "Rectangle { color: \"white\"\n"
                               "  ChartView { objectName: \"view\"; anchors.fill: parent; density: 1\n"
                               "    chart: DistributionChart { labelTextSize: 14; captionLayoutMode: 2\n"
                               "      entries: [{ value: 1, color: \"#2196F3\", label: \"North\", valueLabel: \"50%\" },\n"
                               "                { value: 1, color: \"#F95724\", label: \"South\", valueLabel: \"50%\" }] } } }"))
        << scene.Error().toStdString();
    // The QML sets density 1, so item pixels equal canvas units. The two equal slices split the
    // ring into halves.
    auto* view = qobject_cast<ChartView*>(scene.FindItem(QStringLiteral("view")));
    ASSERT_TRUE(view);
    auto* chart = qobject_cast<DistributionChart*>(view->GetChart());
    ASSERT_TRUE(chart);
    ASSERT_EQ(chart->Entries().size(), 2);
    EXPECT_EQ(chart->Entries()[1].Color, Orange);
    EXPECT_EQ(chart->Entries()[0].Label, "North");

    // The ring's right half is the first slice, its left half the second.
    const QImage before = scene.Grab();
    EXPECT_TRUE(Near(At(before, 150, 100), Qt::white)) << "the hole of the ring";
    bool blueRight = false;
    bool orangeLeft = false;
    // A tolerance of 30 allows for antialiasing. It is enough that one pixel along the middle row
    // matches.
    for (int x = 150; x < 260; ++x)
        blueRight = blueRight || Near(At(before, x, 100), QColor::fromRgba(Blue), 30);
    for (int x = 40; x < 150; ++x)
        orangeLeft = orangeLeft || Near(At(before, x, 100), QColor::fromRgba(Orange), 30);
    EXPECT_TRUE(blueRight);
    EXPECT_TRUE(orangeLeft);

    // An empty entry list must still trigger a redraw, leaving the view blank.
    chart->SetEntries({}); // a change of the chart draws again
    scene.WaitRendered();
    EXPECT_FALSE(Inked(scene.Grab(), QRect(0, 0, 300, 200), Qt::white));

    chart->SetEntries(Series({1}, Blue));
    scene.WaitRendered();
    EXPECT_TRUE(Inked(scene.Grab(), QRect(0, 0, 300, 200), Qt::white));
    // Removing the chart must clear what the view last drew.
    view->SetChart(nullptr);
    scene.WaitRendered();
    EXPECT_FALSE(Inked(scene.Grab(), QRect(0, 0, 300, 200), Qt::white));
}

} // namespace
