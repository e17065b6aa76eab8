/*
 * Renders dashboard-style panels of each chart kind in a light and a dark theme and saves a PNG
 * per theme. It also checks a few pixels of the light image. A panel is either a narrow axis-only
 * chart beside a wide scrolling chart between a header and a caption bar, or a single chart under
 * a header. Shoot drives the whole cycle. It sets the app's surface colour for the theme and
 * re-applies the charts' label colours, which depend on that colour. Then it loads the QML with
 * the theme's colours, attaches the charts, waits for rendering, saves, and restores the original
 * surface colour. Make builds either the axis column or the bar view from the same series.
 */
#include "ChartTestSupport.h"

#include "core/Theme.h"
#include "platform/charts/ChartView.h"
#include "platform/charts/DistributionChart.h"
#include "ui/shared/charts/BarLineChart.h"
#include "ui/shared/charts/ChartColors.h"
#include "ui/shared/charts/ChartTexts.h"
#include "ui/shared/charts/SeriesBarChart.h"
#include "ui/shared/charts/SeriesBarChartKeyed.h"

#include "QuickTestSupport.h"

#include <QFileInfo>

#include <memory>

using namespace charttest;

namespace {

// The dashboards' look, in the physical pixels of a phone 780 pixels wide (390 units at density
// 2): a header bar, the narrow axis view beside the wide bar view, a caption bar.
struct Theme
{
    // Colours are hex strings, fed both to QColor::fromString and to the QML colour properties.
    const char* Name;
    const char* Surface;
    const char* SecondarySurface;
    const char* PrimaryText;
};
// Shoot keeps the image of the theme named "light", whatever the array order.
const Theme Themes[] = {{"light", "#FFFFFF", "#EBECEF", "#333942"}, {"dark", "#303030", "#4A515E", "#EBECEF"}};

// The panel is 80 + barWidth wide and 36 + 600 + 36 high. Shoot sizes the scene to the same
// figures whenever a fixed chart is given.
const QByteArray PanelQml = R"(
import QtQuick
import FieldClient.Charts
Rectangle {
    id: page
    property color secondary
    property color text
    property string header
    property string caption
    property int barWidth: 700
    width: 80 + barWidth; height: 36 + 600 + 36
    Rectangle {
        width: parent.width; height: 36; color: page.secondary
        Text { x: 10; anchors.verticalCenter: parent.verticalCenter; text: page.header; color: page.text; font.pixelSize: 24 }
    }
    Row {
        y: 36
        ChartView { objectName: "fixed"; width: 80; height: 600; density: 1 }
        ChartView { objectName: "scrolling"; width: page.barWidth; height: 600; density: 1 }
    }
    Rectangle {
        y: 636; width: parent.width; height: 36; color: page.secondary
        Text { x: 10; anchors.verticalCenter: parent.verticalCenter; text: page.caption; color: page.text; font.pixelSize: 24 }
    }
}
)";

// The single-chart page has no axis column and no caption bar, so the scene is barWidth × 636.
const QByteArray SingleQml = R"(
import QtQuick
import FieldClient.Charts
Rectangle {
    id: page
    property color secondary
    property color text
    property string header
    property string caption
    property int barWidth: 780
    width: barWidth; height: 36 + 600
    Rectangle {
        width: parent.width; height: 36; color: page.secondary
        Text { x: 10; anchors.verticalCenter: parent.verticalCenter; text: page.header; color: page.text; font.pixelSize: 24 }
    }
    ChartView { objectName: "scrolling"; y: 36; width: page.barWidth; height: 600; density: 1 }
}
)";

class ChartGallery : public ChartTest
{
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // Sets the display width to 780 before each test so every shot assumes the same phone
        // width.
        ChartDisplay::SetWidth(780);
    }

    // Writes <name>-<theme>.png for both themes and answers the light image.
    QImage Shoot(const QString& name, const QByteArray& qml, Chart* fixed, Chart* scrolling, const QString& header,
                 const QString& caption, int barWidth)
    {
        QImage light;
        // This surface colour is saved so the global theme can be restored once both themes are
        // shot.
        const QColor surface = ::Theme::Instance()->SurfaceColor();
        for (const Theme& theme : Themes) {
            // The charts choose their text colours by the app's surface, as start-up sets it.
            ::Theme::Instance()->SetColor(::Theme::Key::SurfaceColor, QColor::fromString(theme.Surface));
            // The label colours must be set after the surface changes, because
            // ChartColors::TextColor derives from it.
            for (Chart* chart : {fixed, scrolling}) {
                if (chart)
                    chart->SetLabelColor(ChartColors::TextColor());
            }
            // The scene size matches the root Rectangle in the chosen QML, with or without the
            // axis column and caption bar.
            quicktest::Scene scene(QSize(barWidth + (fixed ? 80 : 0), 36 + 600 + (fixed ? 36 : 0)));
            const QVariantMap properties{{"color", QString(theme.Surface)},     {"secondary", QString(theme.SecondarySurface)},
                                         {"text", QString(theme.PrimaryText)}, {"header", header},
                                         {"caption", caption},                 {"barWidth", barWidth}};
            if (!scene.LoadData(qml, properties)) {
                ADD_FAILURE() << scene.Error().toStdString();
                return {};
            }
            // Charts are attached after loading through the views' chart property, looked up by
            // objectName.
            if (fixed)
                scene.FindItem(QStringLiteral("fixed"))->setProperty("chart", QVariant::fromValue(fixed));
            scene.FindItem(QStringLiteral("scrolling"))->setProperty("chart", QVariant::fromValue(scrolling));
            scene.WaitRendered();
            // The file is named <name>-<theme>. The path returned by SavePng is checked for
            // existence.
            const QString path = scene.SavePng(name + QLatin1Char('-') + QLatin1String(theme.Name));
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
            if (QLatin1String(theme.Name) == QLatin1String("light"))
                light = scene.Grab();
        }
        ::Theme::Instance()->SetColor(::Theme::Key::SurfaceColor, surface);
        return light;
    }

    // Both views of a pair share the series. The axis-only chart draws just the value column. The
    // bar chart instead hides its axis and gets a legend.
    template <typename T>
    static std::unique_ptr<T> Make(const QList<ChartSeries>& series, const QStringList& labels, bool axisOnly)
    {
        auto chart = std::make_unique<T>();
        chart->SetSeries(series);
        chart->SetLabelTextSize(20);
        chart->SetLabelOrientation(Chart::Horizontal);
        chart->SetLabels(labels);
        // A point area opacity of 0 and no animation make the grab show the finished layout.
        chart->SetPointAreaOpacity(0);
        chart->SetAnimated(false);
        if (axisOnly) {
            chart->SetAxisOnly(true);
        } else {
            chart->SetLegendTextSize(24);
            chart->SetHideAxis(true);
        }
        return chart;
    }
};

const QStringList Units{"North", "South", "East", "West", "Centre"};

TEST_F(ChartGallery, SeriesBarChartPairs)
{
    const QList<ChartSeries> counts{Series({42, 35, 18, 27, 9}, Blue, Units, {"42", "35", "18", "27", "9"}),
                                    Series({12, 20, 7, 15, 3}, Orange, Units, {"12", "20", "7", "15", "3"})};
    // The same two series feed the axis column and the bar view, so both measure one range.
    auto axis = Make<SeriesBarChart>(counts, {"Open", "Closed"}, true);
    auto bars = Make<SeriesBarChart>(counts, {"Open", "Closed"}, false);
    const QImage image = Shoot("series-bar-chart", PanelQml, axis.get(), bars.get(), "May 2024", "Open 141 | Closed 57", 700);
    EXPECT_TRUE(Inked(image, QRect(0, 36, 80, 600))) << "the axis view";

    QStringList many;
    for (int i = 1; i <= 10; ++i)
        many.append(QStringLiteral("Team %1").arg(i).left(5));
    ChartSeries first;
    ChartSeries second;
    for (int i = 0; i < 10; ++i) {
        // i × 7 mod 10 runs through 0..9 in a scattered order, so values span 100..433 without
        // being sorted. The second series does the same with × 3, spanning 40..247.
        first += Series({float(100 + 37 * ((i * 7) % 10))}, Blue, {many[i]});
        second += Series({float(40 + 23 * ((i * 3) % 10))}, Orange, {many[i]});
    }
    auto wideAxis = Make<SeriesBarChart>({first, second}, {"Open", "Closed"}, true);
    auto wide = Make<SeriesBarChart>({first, second}, {"Open", "Closed"}, false);
    Shoot("series-bar-chart-wide", PanelQml, wideAxis.get(), wide.get(), "May 2024", "Ten teams", 10 * 100);

    // Two empty series must leave the chart area blank apart from the page's own bars.
    auto empty = Make<SeriesBarChart>({{}, {}}, {"Open", "Closed"}, false);
    auto emptyAxis = Make<SeriesBarChart>({{}, {}}, {"Open", "Closed"}, true);
    const QImage none = Shoot("series-bar-chart-empty", PanelQml, emptyAxis.get(), empty.get(), "May 2024", "No rows", 700);
    EXPECT_FALSE(Inked(none, QRect(0, 40, 780, 590))) << "no rows draw nothing";
}

TEST_F(ChartGallery, BarLineChartPairs)
{
    // The second series is drawn as the line, in its first entry's colour.
    ChartSeries line = Series({3100, 2500, 1900, 2800}, Orange);
    const QList<ChartSeries> amounts{
        Series({2400, 3600, 1500, 2950}, Blue, {"Alpha", "Beta", "Gamma", "Delta"}), line};
    auto axis = Make<BarLineChart>(amounts, {"Target", "Actual"}, true);
    auto bars = Make<BarLineChart>(amounts, {"Target", "Actual"}, false);
    Shoot("bar-line-chart", PanelQml, axis.get(), bars.get(), "Level 3 | May 2024", "Target 10,450 | Actual 10,300", 700);

    const QList<ChartSeries> single{Series({820, 450, 1210}, Blue, {"Item A", "Item B", "Item C"})};
    auto singleAxis = Make<BarLineChart>(single, {"Amount", "Other"}, true);
    // The axis view gets two legend labels and the bar view only one, over a single series.
    auto singleBars = Make<BarLineChart>(single, {"Amount"}, false);
    Shoot("bar-line-chart-single", PanelQml, singleAxis.get(), singleBars.get(), "Level 4 | May 2024", "Total 2,480", 700);
}

TEST_F(ChartGallery, SeriesBarChartKeyedPair)
{
    const QStringList users{"Anna", "Ben", "Chris", "Dana"};
    const QList<ChartSeries> shares{Series({55, 80, 30, 64}, Blue, users, {"55", "80", "30", "64"}),
                                    Series({20, 90, 30, 12}, Orange, users, {"20", "90", "30", "12"}),
                                    Series({15, 5, 25, 12}, 0xFF7ED321, users), Series({10, 5, 15, 12}, 0xFF7644AD, users)};
    // Four series are given, and only the first two carry value labels.
    auto axis = Make<SeriesBarChartKeyed>(shares, {}, true);
    auto bars = Make<SeriesBarChartKeyed>(shares, {}, false);
    const QImage image = Shoot("series-bar-chart-keyed", PanelQml, axis.get(), bars.get(), "Unit 7 | May 2024", "Shares of each user's total", 700);
    EXPECT_TRUE(Inked(image, QRect(0, 36 + 18, 80, 510)));
}

TEST_F(ChartGallery, DistributionCharts)
{
    const QStringList units{"North region", "South region", "East", "West", "Centre"};
    // The values sum to 100, so each entry's amount doubles as its percentage.
    const QList<float> values{33.3f, 25.1f, 18.4f, 14.2f, 9.0f};
    const QRgb colours[] = {0xFF2196F3, 0xFFF95724, 0xFF7ED321, 0xFF7644AD, 0xFF788396};
    ChartSeries entries;
    for (int i = 0; i < values.size(); ++i) {
        ChartEntry entry(values[i]);
        entry.Label = units[i];
        // FormatAmount rounds to whole numbers, so 33.3 shows as "33" before the suffix.
        entry.ValueLabel = ChartTexts::FormatAmount(values[i]) + ChartTexts::PercentSuffixText;
        entry.Color = colours[i];
        entry.ValueLabelColor = colours[i];
        entries.append(entry);
    }
    // Both caption layout modes are shot on the single-chart page, 780 wide.
    for (int mode : {1, 2}) {
        DistributionChart chart;
        chart.SetEntries(entries);
        chart.SetLabelTextSize(28);
        chart.SetCaptionLayoutMode(mode);
        const QImage image = Shoot(QStringLiteral("distribution-chart-mode%1").arg(mode), SingleQml, nullptr, &chart,
                                   "Level 1 | May 2024", {}, 780);
        // The probe is 5 right of the chart's centre (390, 36 + 300), inside the ring's hole, so
        // it must show the light surface.
        EXPECT_TRUE(Near(At(image, 390 + 5, 36 + 300), QColor::fromRgba(LightSurface))) << "the ring's hole";
    }
}

} // namespace
