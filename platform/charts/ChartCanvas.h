#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

#include <optional>

class QPainter;

// A colour text as the charts write them: #RGB, #ARGB, #RRGGBB or #AARRGGBB (alpha first).
std::optional<QRgb> ParseChartColor(QStringView text);
QRgb ParseChartColorOr(QStringView text, QRgb fallback);

struct ChartPoint
{
    float X = 0;
    float Y = 0;
    bool operator==(const ChartPoint&) const = default;
};

struct ChartSize
{
    float Width = 0;
    float Height = 0;
    bool operator==(const ChartSize&) const = default;
};

// How a drawing call paints: fill or stroke, colour, stroke width, text size, antialiasing.
struct ChartPaint
{
    enum class Style { Fill, Stroke };
    Style PaintStyle = Style::Fill;
    QRgb Color = 0xFF000000;
    float StrokeWidth = 0; // 0 is a hairline: one device pixel wide at any scale
    float TextSize = 12;
    bool IsAntialias = false;
};

// The drawing calls the charts make, in canvas units. Text is left-aligned at its baseline.
class ChartCanvas
{
public:
    virtual ~ChartCanvas() = default;
    virtual void DrawRect(float left, float top, float width, float height, const ChartPaint& paint) = 0;
    virtual void DrawLine(float x0, float y0, float x1, float y1, const ChartPaint& paint) = 0;
    virtual void DrawCircle(float cx, float cy, float radius, const ChartPaint& paint) = 0;
    // An arc of the circle around (cx, cy); angles in degrees, 0 at three o'clock, clockwise.
    virtual void DrawArc(float cx, float cy, float radius, float startDegrees, float sweepDegrees,
                         const ChartPaint& paint) = 0;
    // Rotation in degrees around the text's origin; -90 reads upwards.
    virtual void DrawText(const QString& text, float x, float y, const ChartPaint& paint, float rotation = 0) = 0;
};

// Text measuring shared by every canvas, in canvas units.
QFont ChartFont(float textSize);
QRectF MeasureChartText(const QString& text, float textSize); // x 0, y the ascent above the baseline (negative)
float ChartTextAscent(float textSize);
QString ElideChartText(const QString& text, float textSize, float maxWidth);

// Paints on a QPainter whose transform maps canvas units to the device.
class PainterCanvas final : public ChartCanvas
{
public:
    explicit PainterCanvas(QPainter* painter) : m_painter(painter) {}
    void DrawRect(float left, float top, float width, float height, const ChartPaint& paint) override;
    void DrawLine(float x0, float y0, float x1, float y1, const ChartPaint& paint) override;
    void DrawCircle(float cx, float cy, float radius, const ChartPaint& paint) override;
    void DrawArc(float cx, float cy, float radius, float startDegrees, float sweepDegrees,
                 const ChartPaint& paint) override;
    void DrawText(const QString& text, float x, float y, const ChartPaint& paint, float rotation = 0) override;

private:
    void Apply(const ChartPaint& paint, bool forceStroke);
    QPainter* m_painter;
};
