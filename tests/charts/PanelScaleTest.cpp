/*
 * Checks that a chart split into two panels keeps its axis marks on the same scale as its bars.
 * The panels are an axis-only column and a bars-only view, rendered separately at phone density.
 * RenderPanel builds the same chart twice through Make, once axis-only and once with the axis
 * hidden, and renders each. MarkRows finds the tick rows in the axis image and BarSpan finds the
 * coloured extent of a bar in one column, so each test compares mark rows with bar tops and bases
 * to within about a pixel. The last test checks text contrast through ChartColors and the Theme's
 * surface colour.
 */
#include "ChartTestSupport.h"

#include "core/Theme.h"

#include "ui/shared/charts/BarLineChart.h"
#include "ui/shared/charts/ChartColors.h"
#include "ui/shared/charts/SeriesBarChart.h"
#include "ui/shared/charts/SeriesBarChartKeyed.h"

#include <memory>

using namespace charttest;

namespace {

// The panels' chart row on a phone: an axis column 40 wide beside the bars, 300 high, density 3.
constexpr QSize AxisColumn(40, 300);
constexpr QSize BarsView(335, 300);
// The Centres below are columns inside these 335 units, and at density 3 the grabbed image still
// holds one pixel per unit.
constexpr qreal PhoneDensity = 3;

// Rows of the marks on the axis column's right edge, top first (one per mark).
QList<int> MarkRows(const QImage& axis)
{
    QList<int> rows;
    // Marks are looked for in a single column three pixels in from the right edge. A row counts
    // when that pixel differs from the white background by more than Inked's tolerance.
    const int x = axis.width() - 3;
    for (int y = 0; y < axis.height(); ++y) {
        if (!Inked(axis, QRect(x, y, 1, 1)))
            continue;
        // The distance is measured to the last kept row, not the last inked one. So inked rows
        // 100, 101, 102 and 150 give marks 100 and 150, while a run of 100 to 103 gives two marks,
        // 100 and 103.
        if (!rows.isEmpty() && y - rows.last() <= 2) // one mark antialiased over two rows
            continue;
        rows.append(y);
    }
    return rows;
}

// The top and the bottom row of a bar's colour in column x.
std::pair<int, int> BarSpan(const QImage& bars, int x, QRgb color)
{
    // Both stay -1 when no pixel of the column is near the colour, which makes the callers'
    // EXPECT_NEAR checks fail.
    int top = -1, bottom = -1;
    for (int y = 0; y < bars.height(); ++y) {
        // A tolerance of 30 lets the bar's antialiased edge rows count as the bar.
        if (Near(At(bars, x, y), QColor::fromRgba(color), 30)) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    return {top, bottom};
}

template <class ChartClass>
std::unique_ptr<ChartClass> Make(const QList<ChartSeries>& series, bool axisOnly)
{
    auto chart = std::make_unique<ChartClass>();
    chart->SetSeries(series);
    chart->SetLabelTextSize(20);
    chart->SetLabelOrientation(Chart::Horizontal);
    chart->SetLabels({"Target", "Revenue"});
    (axisOnly ? chart->SetAxisOnly(true) : chart->SetHideAxis(true));
    return chart;
}

struct Panel
{
    QImage axis;
    QImage bars;
};

template <class ChartClass>
Panel RenderPanel(const QList<ChartSeries>& series)
{
    auto axis = Make<ChartClass>(series, true);
    auto bars = Make<ChartClass>(series, false);
    // The unique_ptrs keep both charts alive while Render shows them, and they are destroyed only
    // after both images are grabbed.
    return {Render(axis.get(), AxisColumn, PhoneDensity), Render(bars.get(), BarsView, PhoneDensity)};
}

// Bar centres of three entries, in item units: (x + a quarter of 313) / 3.
constexpr int Centres[] = {52, 162, 273};

class PanelScaleTest : public ChartTest
{
};

TEST_F(PanelScaleTest, BarLineAxisSharesTheBarsOriginAndScale)
{
    const Panel panel =
        RenderPanel<BarLineChart>({Series({126, 80, 40}, Blue, {"East", "North", "West"}), Series({30, 90, 10}, Orange)});
    const QList<int> marks = MarkRows(panel.axis);
    ASSERT_EQ(marks.size(), 6) << "0 and five steps up to 126";
    // Centres[0] is the column of the first item, blue 126, the tallest bar. Its top and base set
    // the scale the other checks are measured against.
    const auto [top, base] = BarSpan(panel.bars, Centres[0], Blue);
    EXPECT_NEAR(marks.last(), base, 1) << "the 0 mark at the bars' base";
    EXPECT_NEAR(marks.first(), top, 1) << "the top mark at the tallest bar";
    const auto [top80, base80] = BarSpan(panel.bars, Centres[1], Blue);
    EXPECT_NEAR(base80, base, 1);
    // As a worked case, if the 126 bar spans 250 rows, the 80 bar must span 250 × 80 / 126 ≈ 158.7
    // rows, within 1.5.
    EXPECT_NEAR(float(base - top80), float(base - top) * 80 / 126, 1.5) << "one scale for every bar";
}

TEST_F(PanelScaleTest, NegativeAmountsShareOneRangeWithZeroMarked)
{
    // Level 3 with a credit in each series: bars up and down from one zero line.
    const Panel panel = RenderPanel<BarLineChart>(
        {Series({42070, 19432, -5000}, Blue, {"A", "B", "C"}), Series({30000, -8000, 10000}, Orange)});
    const QList<int> marks = MarkRows(panel.axis);
    const auto [top, base] = BarSpan(panel.bars, Centres[0], Blue);
    const auto [top2, base2] = BarSpan(panel.bars, Centres[1], Blue);
    // The third blue value, -5000, should start at the zero line and reach down 5000/42070 of the
    // tallest bar's height.
    const auto [hangTop, hangBottom] = BarSpan(panel.bars, Centres[2], Blue);
    EXPECT_NEAR(base2, base, 1);
    EXPECT_NEAR(float(base - top2), float(base - top) * 19432 / 42070, 1.5);
    EXPECT_NEAR(hangTop, base, 1) << "a negative bar hangs from the zero line";
    EXPECT_NEAR(float(hangBottom - hangTop), float(base - top) * 5000 / 42070, 1.5);
    ASSERT_GE(marks.size(), 3);
    EXPECT_NEAR(marks.first(), top, 1) << "the top mark at the tallest bar";
    EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](int y) { return std::abs(y - base) <= 1; }))
        << "0 is marked at the zero line";
    // The orange series goes down to -8000, deeper than the blue -5000, so the lowest mark must
    // lie below the deepest blue bar.
    EXPECT_GT(marks.last(), hangBottom) << "the axis reaches the line's -8000 below the lowest bar";
}

TEST_F(PanelScaleTest, SingleSeriesBarsHangBelowZero)
{
    const Panel panel = RenderPanel<SeriesBarChart>({Series({12000, 5000, -20000}, Blue, {"A", "B", "C"})});
    const QList<int> marks = MarkRows(panel.axis);
    const auto [top, base] = BarSpan(panel.bars, Centres[0], Blue);
    const auto [hangTop, hangBottom] = BarSpan(panel.bars, Centres[2], Blue);
    EXPECT_NEAR(hangTop, base, 1);
    ASSERT_GE(marks.size(), 3);
    EXPECT_NEAR(marks.first(), top, 1);
    // Here the blue -20000 is the lowest value in the chart, so the bottom mark must meet that
    // bar's lower end.
    EXPECT_NEAR(marks.last(), hangBottom, 1) << "the lowest mark at the deepest bar";
    EXPECT_TRUE(std::any_of(marks.begin(), marks.end(), [&](int y) { return std::abs(y - base) <= 1; }));
    for (qsizetype i = 1; i < marks.size(); ++i)
        EXPECT_GE(marks[i] - marks[i - 1], 8) << "marks far enough apart for their texts";
}

TEST_F(PanelScaleTest, KeyedAxisRunsFromZeroToAHundredOnTheBars)
{
    const Panel panel = RenderPanel<SeriesBarChartKeyed>(
        {Series({100, 40, 60}, Blue, {"A", "B", "C"}, {"100", "40", "60"}), Series({0, 0, 0}, Orange)});
    const QList<int> marks = MarkRows(panel.axis);
    ASSERT_EQ(marks.size(), 6) << "0 % to 100 % in steps of 20";
    const auto [top, base] = BarSpan(panel.bars, Centres[0] , Blue);
    EXPECT_NEAR(marks.last(), base, 1);
    EXPECT_NEAR(marks.first(), top, 1) << "100 % where a bar of 100 ends";
}

// Value texts: on a bar in black or white, whichever reads; beside it in the theme's text colour.
TEST_F(PanelScaleTest, ChartTextsReadOnWhatTheyStandOn)
{
    // A ratio of 4.5 is the contrast these checks require between a text colour and the colour
    // beneath it. It applies to texts on bar fills here and to slice colours over a light and a
    // dark background below.
    for (const QRgb fill : {Blue, Orange, QRgb(0xFF4CAF50), QRgb(0xFF9C27B0)})
        EXPECT_GE(ChartColors::Contrast(ChartColors::TextOn(fill), fill), 4.5);
    for (const QRgb background : {QRgb(0xFFFFFFFF), QRgb(0xFF303030)}) {
        for (const QRgb slice : {QRgb(0xFFFFC107), QRgb(0xFF4CAF50), QRgb(0xFF9C27B0), QRgb(0xFF2196F3)})
            EXPECT_GE(ChartColors::Contrast(ChartColors::ReadableOn(slice, background), background), 4.5);
    }
    // The axis, legend and item texts on either appearance's surface.
    Theme* theme = Theme::Instance();
    // The current surface colour is saved and put back after the loop so later tests see the theme
    // unchanged. EXPECT failures do not leave the loop, so the restore always runs.
    const QColor surface = theme->SurfaceColor();
    for (const char* background : {"#FFFFFF", "#303030"}) {
        theme->SetColor(Theme::Key::SurfaceColor, QColor::fromString(background));
        EXPECT_GE(ChartColors::Contrast(ChartColors::TextColor(), ChartColors::Background()), 4.5) << background;
    }
    theme->SetColor(Theme::Key::SurfaceColor, surface);
}

} // namespace
