#pragma once

#include "platform/charts/Chart.h"
#include "platform/charts/ChartDisplay.h"
#include "platform/charts/RecordingCanvas.h"

#include <QColor>
#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

#include <initializer_list>

namespace charttest {

inline constexpr QRgb Blue = 0xFF2196F3;
inline constexpr QRgb Orange = 0xFFF95724;
inline constexpr QRgb LightSurface = 0xFFFFFFFF;

ChartSeries Series(std::initializer_list<float> values, QRgb color, const QStringList& labels = {},
                   const QStringList& valueLabels = {});

// Shows the chart in a ChartView of the given size (in item units) on a plain background and
// answers the rendered image, one pixel per item unit.
QImage Render(Chart* chart, QSize size, qreal density = 1, QColor background = QColor::fromRgba(LightSurface));

// The pixel's colour, and whether any pixel of an area differs clearly from the background.
QColor At(const QImage& image, int x, int y);
bool Inked(const QImage& image, const QRect& area, QColor background = QColor::fromRgba(LightSurface));
bool Near(QColor a, QColor b, int tolerance = 10);

// Every test starts from a phone display 1170 pixels wide, at density 1.
class ChartTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ChartDisplay::SetWidth(1170);
        ChartDisplay::SetDensity(1);
    }
    void TearDown() override
    {
        ChartDisplay::SetWidth(std::nullopt);
        ChartDisplay::SetDensity(std::nullopt);
    }
};

QList<RecordingCanvas::Call> Texts(const RecordingCanvas& canvas, const QString& text);

} // namespace charttest

// Readable failure output for colours.
inline void PrintTo(const QColor& color, std::ostream* os)
{
    *os << color.name(QColor::HexArgb).toStdString();
}
