/*
 * Parses colour texts into ARGB values, derives fonts and text metrics from a pixel text size, and
 * paints chart primitives on a QPainter. Every measuring helper builds its font through ChartFont,
 * so measured sizes match what PainterCanvas::DrawText draws. PainterCanvas turns a ChartPaint
 * into pen and brush state through Apply before each shape; lines and arcs always stroke, while
 * rectangles and circles follow the paint's style.
 */
#include "ChartCanvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

std::optional<QRgb> ParseChartColor(QStringView text)
{
    // Surrounding whitespace and one leading '#' are optional.
    text = text.trimmed();
    if (text.startsWith(u'#'))
        text = text.mid(1);
    const qsizetype n = text.size();
    // Any other length, including empty, is rejected before any digit is read.
    if (n != 3 && n != 4 && n != 6 && n != 8)
        return std::nullopt;
    auto hexDigit = [](QChar c) -> int {
        const char16_t u = c.toLower().unicode();
        if (u >= '0' && u <= '9')
            return u - '0';
        if (u >= 'a' && u <= 'f')
            return u - 'a' + 10;
        return -1;
    };
    uint digits[8] = {};
    for (qsizetype i = 0; i < n; ++i) {
        const int d = hexDigit(text[i]);
        if (d < 0)
            return std::nullopt;
        digits[i] = uint(d);
    }
    // Short forms repeat each digit: #F80 is #FF8800, #8F80 is #88FF8800.
    uint argb[4] = {0xFF, 0, 0, 0};
    // Three digits start at index 1 and leave alpha at 0xFF; four also fill alpha. Multiplying by
    // 17 repeats a digit: 0x8 × 17 = 0x88.
    if (n <= 4) {
        const int first = n == 4 ? 0 : 1;
        for (qsizetype i = 0; i < n; ++i)
            argb[first + i] = digits[i] * 17;
    } else {
        const int first = n == 8 ? 0 : 1;
        // Digits are read in pairs: "FF8800" fills red FF, green 88, blue 00 and leaves alpha at
        // 0xFF.
        for (qsizetype i = 0; i < n / 2; ++i)
            argb[first + i] = digits[2 * i] * 16 + digits[2 * i + 1];
    }
    // qRgba takes red, green, blue, then alpha, so alpha moves from the first slot to the last
    // argument.
    return qRgba(int(argb[1]), int(argb[2]), int(argb[3]), int(argb[0]));
}

QRgb ParseChartColorOr(QStringView text, QRgb fallback)
{
    return ParseChartColor(text).value_or(fallback);
}

QFont ChartFont(float textSize)
{
    QFont font;
    // Rounded to whole pixels and never below 1: a size of 0.4 gives 1.
    font.setPixelSize(std::max(1, int(std::lround(textSize))));
    font.setHintingPreference(QFont::PreferNoHinting); // the same glyphs at every scale
    return font;
}

QRectF MeasureChartText(const QString& text, float textSize)
{
    const QFontMetricsF metrics(ChartFont(textSize));
    // The height spans ascent plus descent; the box starts at the baseline, so its top is
    // negative.
    return QRectF(0, -metrics.ascent(), metrics.horizontalAdvance(text), metrics.height());
}

float ChartTextAscent(float textSize)
{
    return float(QFontMetricsF(ChartFont(textSize)).ascent());
}

QString ElideChartText(const QString& text, float textSize, float maxWidth)
{
    // A negative width is treated as 0.
    return QFontMetricsF(ChartFont(textSize)).elidedText(text, Qt::ElideRight, std::max(0.0f, maxWidth));
}

void PainterCanvas::Apply(const ChartPaint& paint, bool forceStroke)
{
    m_painter->setRenderHint(QPainter::Antialiasing, paint.IsAntialias);
    const QColor color = QColor::fromRgba(paint.Color);
    // forceStroke makes lines and arcs stroke even when the paint asks for a fill.
    if (forceStroke || paint.PaintStyle == ChartPaint::Style::Stroke) {
        QPen pen(color, paint.StrokeWidth); // width 0 is Qt's cosmetic pen, like a hairline
        pen.setCapStyle(Qt::FlatCap);
        m_painter->setPen(pen);
        m_painter->setBrush(Qt::NoBrush);
    } else {
        m_painter->setPen(Qt::NoPen);
        m_painter->setBrush(color);
    }
}

void PainterCanvas::DrawRect(float left, float top, float width, float height, const ChartPaint& paint)
{
    Apply(paint, false);
    m_painter->drawRect(QRectF(left, top, width, height));
}

void PainterCanvas::DrawLine(float x0, float y0, float x1, float y1, const ChartPaint& paint)
{
    Apply(paint, true); // a line is stroked whatever the paint's style
    m_painter->drawLine(QPointF(x0, y0), QPointF(x1, y1));
}

void PainterCanvas::DrawCircle(float cx, float cy, float radius, const ChartPaint& paint)
{
    Apply(paint, false);
    m_painter->drawEllipse(QPointF(cx, cy), radius, radius);
}

void PainterCanvas::DrawArc(float cx, float cy, float radius, float startDegrees, float sweepDegrees,
                            const ChartPaint& paint)
{
    Apply(paint, true);
    // The arc's circle as its bounding square. Canvas angles run clockwise while Qt's run
    // anticlockwise, so both are negated: start 90 and sweep 45 become -1440 and -720 sixteenths.
    const QRectF box(cx - radius, cy - radius, 2 * radius, 2 * radius);
    // Qt counts angles anticlockwise in sixteenths of a degree.
    m_painter->drawArc(box, int(std::lround(-startDegrees * 16)), int(std::lround(-sweepDegrees * 16)));
}

void PainterCanvas::DrawText(const QString& text, float x, float y, const ChartPaint& paint, float rotation)
{
    // Text takes both hints from the paint's antialias flag, since Apply is not used for text.
    m_painter->setRenderHint(QPainter::TextAntialiasing, paint.IsAntialias);
    m_painter->setRenderHint(QPainter::Antialiasing, paint.IsAntialias);
    QFont font = ChartFont(paint.TextSize);
    if (!paint.IsAntialias)
        font.setStyleStrategy(QFont::NoAntialias);
    m_painter->setFont(font);
    m_painter->setPen(QColor::fromRgba(paint.Color));
    if (rotation == 0) {
        m_painter->drawText(QPointF(x, y), text);
        return;
    }
    // save and restore keep the translation and rotation from reaching later drawing calls.
    m_painter->save();
    m_painter->translate(x, y);
    m_painter->rotate(rotation);
    m_painter->drawText(QPointF(0, 0), text);
    m_painter->restore();
}
