#include "ChartTestSupport.h"

#include "ui/shared/charts/BarLayout.h"
#include "ui/shared/charts/BarLineChart.h"
#include "ui/shared/charts/DashboardCharts.h"
#include "ui/shared/charts/SeriesBarChart.h"
#include "ui/shared/charts/SeriesBarChartKeyed.h"

#include "QuickTestSupport.h"

using namespace charttest;

namespace {

TEST(DashboardChartsTest, ShortenLabelCutsByUnitCountAndNeverSplitsASurrogatePair)
{
    const QString digits = QStringLiteral("0123456789012345678901234567890123456789");
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // two UTF-16 units
    struct Case { qint32 count; QString text; QString expected; };
    const Case cases[] = {
        {1, digits, digits.left(26)},
        {3, digits.left(18), digits.left(18)}, // exactly the limit: whole
        {3, digits.left(19), digits.left(18)},
        {6, digits, digits.left(6)},
        {7, digits, digits.left(5)},
        {12, digits, digits.left(5)},
        {0, digits, digits.left(30)},
        {-2, digits, digits.left(38)},
        {1000000000, digits, digits.left(5)}, // no overflow into a huge limit
        {12, QStringLiteral("abcd") + emoji + QStringLiteral("x"), QStringLiteral("abcd")},
        {12, QStringLiteral("abc") + emoji + QStringLiteral("x"), QStringLiteral("abc") + emoji},
        {12, QString(), QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DashboardCharts::ShortenLabel(c.count, c.text), c.expected) << c.count << " " << c.text.toStdString();
}

TEST(DashboardChartsTest, ListHeightFollowsTheDisplay)
{
    const std::pair<double, qint32> heights[] = {{1334, 190}, {1717, 190}, {1718, 335}, {2532, 335}, {0, 190}};
    for (const auto& [pixels, height] : heights)
        EXPECT_EQ(DashboardCharts::ListHeight(pixels), height) << pixels;
}

// The width the bars need, in item units: the last bar's right edge and a gap of 18 pixels.
TEST(DashboardChartsTest, ChartWidthEndsAGapAfterTheLastBar)
{
    struct Case { qsizetype rows; double display; double density; qint32 width; };
    const Case cases[] = {
        {0, 750, 2, 0},
        {1, 750, 2, 329},    // the single wide bar
        {3, 750, 2, 333},
        {6, 1170, 3, 338},
        {7, 750, 2, 351},    // fixed bars from seven on: 16 + 98 per bar
        {8, 750, 2, 400},    // a small phone
        {12, 1170, 3, 398},  // not 50 per row
        {8, 750, 0, 800},    // no density: a unit per pixel
    };
    for (const Case& c : cases)
        EXPECT_EQ(DashboardCharts::ChartWidth(c.rows, c.display, c.density), c.width)
            << c.rows << " rows at " << c.display << "/" << c.density;
}

// Each series bar chart, laid out over the width the bars need, draws its last bar whole and the
// gap after it within that width.
TEST_F(ChartTest, BarChartsEndTheirBarsAGapBeforeTheWidthTheyNeed)
{
    const auto rightmost = [](Chart& chart, int width) {
        RecordingCanvas canvas;
        chart.Draw(canvas, width, 600);
        float right = 0;
        for (const RecordingCanvas::Call& rect : canvas.Calls(RecordingCanvas::Kind::Rect)) {
            if (rect.Paint.Color == Blue || rect.Paint.Color == Orange)
                right = std::max(right, rect.A + rect.C);
        }
        return right;
    };
    for (const int count : {1, 2, 3, 5, 6, 7, 8, 12}) {
        SCOPED_TRACE(count);
        ChartSeries first, second;
        for (int i = 0; i < count; ++i) {
            first.append(Series({float(10 + i)}, Blue).first());
            second.append(Series({5}, Orange).first());
        }
        const int width = BarLayout::BarsExtent(count, 1170);
        SeriesBarChart bars;
        bars.SetSeries({first, second});
        BarLineChart barLine;
        barLine.SetSeries({first, second});
        SeriesBarChartKeyed keyed;
        keyed.SetSeries({first, second});
        for (Chart* chart : std::initializer_list<Chart*>{&bars, &barLine, &keyed})
            EXPECT_FLOAT_EQ(rightmost(*chart, width), float(width - BarLayout::Spacing)) << chart->metaObject()->className();
    }
}

TEST(DashboardChartsTest, ValueLabelsShowCountsWholeAndThousandsWithPlaces)
{
    EXPECT_EQ(DashboardCharts::ChartValueLabelFormat(Decimal::FromInt(0)), "0");
    EXPECT_EQ(DashboardCharts::ChartValueLabelFormat(Decimal::FromInt(12345)), "12,345");
    EXPECT_EQ(DashboardCharts::ChartValueLabelFormat(*Decimal::Parse(std::string_view("0.75"))), "0.75");
}

// A chart of many bars far wider than its view: the viewport stays the view's size and the
// slice it paints follows the scroll position.
TEST_F(ChartTest, ScrollingChartViewPaintsOnlyTheShownSlice)
{
    QList<float> values;
    for (int i = 0; i < 2000; ++i)
        values.append(i % 2 ? 10 : 40);
    ChartSeries series;
    for (float value : values) {
        ChartEntry entry(value);
        entry.Color = Blue;
        series.append(entry);
    }
    SeriesBarChart chart;
    chart.SetSeries({series});
    chart.SetHideAxis(true);

    quicktest::Scene scene(QSize(300, 200));
    ASSERT_TRUE(scene.LoadData("import QtQuick\nimport FieldClient.Shared\n"
                               "Rectangle { color: \"white\"\n"
                               "  ScrollingChartView { objectName: \"scroller\"; anchors.fill: parent } }"))
        << scene.Error().toStdString();
    QQuickItem* scroller = scene.FindItem(QStringLiteral("scroller"));
    scroller->setProperty("chart", QVariant::fromValue(static_cast<Chart*>(&chart)));
    scroller->setProperty("chartWidth", 100000);
    QQuickItem* viewport = scene.FindItem(QStringLiteral("chartViewport"));
    ASSERT_TRUE(viewport);

    for (qreal x : {0.0, 50000.0, 99700.0}) {
        scroller->setProperty("contentX", x);
        ASSERT_TRUE(scene.WaitRendered());
        EXPECT_EQ(viewport->width(), 300);
        EXPECT_EQ(viewport->x(), x);
        EXPECT_TRUE(Inked(scene.Grab(), QRect(0, 100, 300, 60))) << x;
    }
    scene.SavePng(QStringLiteral("scrolling-chart-view"));
}

} // namespace
