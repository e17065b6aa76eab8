#include "ChartTestSupport.h"

#include "ui/shared/charts/DashboardCharts.h"
#include "ui/shared/charts/SeriesBarChart.h"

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

TEST(DashboardChartsTest, ListHeightAndWideningFollowTheDisplayAndPlatform)
{
    const std::pair<double, qint32> heights[] = {{1334, 190}, {1717, 190}, {1718, 335}, {2532, 335}, {0, 190}};
    for (const auto& [pixels, height] : heights)
        EXPECT_EQ(DashboardCharts::ListHeight(pixels), height) << pixels;

    struct Case { qsizetype rows; const char* platform; qint32 width; };
    const Case cases[] = {{6, "android", 0}, {7, "android", 350}, {7, "ios", 0}, {8, "linux", 0},
                          {9, "ios", 450}, {12, "android", 600}, {12, "ios", 600}, {0, "android", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(DashboardCharts::WidenedChartWidth(c.rows, QString::fromLatin1(c.platform)), c.width)
            << c.rows << " " << c.platform;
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
    scroller->setProperty("chartWidth", 100000); // 50 per bar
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
