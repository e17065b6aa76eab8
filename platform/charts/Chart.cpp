/*
 * Holds the entry list and label settings that chart subclasses draw from, and offers the layout
 * steps they share. Each setter returns early on an unchanged value and otherwise emits Changed,
 * so views repaint only on a real change. Draw drops empty canvas sizes and then calls the virtual
 * DrawContent, which draws nothing here. The layout helpers build on one another: MeasureLabels
 * gives the rectangles that FooterHeight sizes the footer from, ItemSize takes that footer off the
 * height, YOrigin places the zero line inside the item height, and DrawFooter writes the labels
 * into the footer band.
 */
#include "Chart.h"

#include <algorithm>
#include <cmath>

Chart::Chart(QObject* parent)
    : QObject(parent)
{
}

void Chart::SetEntries(const ChartSeries& entries)
{
    // Compares whole series with ChartEntry's defaulted operator==, so assigning an equal list
    // emits nothing.
    if (m_entries == entries)
        return;
    m_entries = entries;
    emit Changed();
}

void Chart::SetMargin(float margin)
{
    if (m_margin == margin)
        return;
    m_margin = margin;
    emit Changed();
}

void Chart::SetLabelTextSize(float size)
{
    if (m_labelTextSize == size)
        return;
    m_labelTextSize = size;
    emit Changed();
}

void Chart::SetLabelOrientation(int orientation)
{
    // 0 is folded into Vertical before the comparison, so setting 0 while Vertical is stored emits
    // no change.
    if (orientation == DefaultOrientation)
        orientation = Vertical;
    if (m_labelOrientation == orientation)
        return;
    m_labelOrientation = orientation;
    emit Changed();
}

void Chart::SetPointAreaOpacity(int opacity)
{
    // Clamping happens before the comparison: 300 becomes 255, so setting 300 after 255 emits
    // nothing.
    opacity = std::clamp(opacity, 0, 255); // a byte
    if (m_pointAreaOpacity == opacity)
        return;
    m_pointAreaOpacity = opacity;
    emit Changed();
}

void Chart::SetAnimated(bool animated)
{
    if (m_animated == animated)
        return;
    m_animated = animated;
    emit Changed();
}

void Chart::SetLabelColor(QRgb color)
{
    if (m_labelColor == color)
        return;
    m_labelColor = color;
    emit Changed();
}

void Chart::Draw(ChartCanvas& canvas, int width, int height)
{
    // A zero or negative size draws nothing, so DrawContent always gets a positive canvas.
    if (width <= 0 || height <= 0)
        return;
    DrawContent(canvas, width, height);
}

// The base chart draws nothing; subclasses override this hook.
void Chart::DrawContent(ChartCanvas&, int, int)
{
}

float Chart::PreferredWidth() const
{
    // 0 means the base chart takes whatever width it is given.
    return 0;
}

QList<QRectF> Chart::MeasureLabels(const QStringList& texts) const
{
    QList<QRectF> rects;
    rects.reserve(texts.size());
    for (const QString& text : texts) {
        // Only the size is kept: MeasureChartText puts y at minus the ascent, and here the origin
        // is reset to 0,0.
        const QRectF r = MeasureChartText(text, m_labelTextSize);
        rects.append(QRectF(0, 0, r.width(), r.height()));
    }
    return rects;
}

float Chart::FooterHeight(const QList<QRectF>& rects, int orientation) const
{
    // A level label takes a band of two lines so that it keeps clear of the plot and the edge;
    // a rotated one takes its length.
    float extent = orientation == Horizontal ? 2 * m_labelTextSize : 0;
    // Horizontal labels need their tallest height and rotated ones their longest width. Example:
    // margin 20, size 16, horizontal, heights 19 gives max(32, 19) + 40 = 72.
    for (const QRectF& r : rects)
        extent = std::max(extent, float(orientation == Horizontal ? r.height() : r.width()));
    return 2 * m_margin + extent;
}

ChartSize Chart::ItemSize(int width, int height, float footerHeight, float headerHeight) const
{
    // At least 1, so an empty list still divides safely by one column.
    const int count = std::max<int>(1, int(m_entries.size()));
    // count + 1 margins sit around and between the items. Example: width 400, margin 20, 3 entries
    // gives (400 - 80) / 3 ≈ 106.7.
    const float itemWidth = (float(width) - m_margin * float(count + 1)) / float(count);
    const float itemHeight = float(height) - headerHeight - footerHeight;
    // A canvas too small for the margins yields zero rather than negative sizes.
    return {std::max(0.0f, itemWidth), std::max(0.0f, itemHeight)};
}

float Chart::YOrigin(float itemHeight, float headerHeight) const
{
    // Both start at 0, so zero always lies inside the range and the origin stays within the plot.
    float low = 0;
    float high = 0;
    for (const ChartEntry& entry : m_entries) {
        low = std::min(low, entry.Value);
        high = std::max(high, entry.Value);
    }
    if (!(high > low)) // nothing but zeros: the zero line is the bottom of the plot
        return headerHeight + itemHeight;
    // The share of the height above zero. Example: values -10 to 30, item height 200, header 10
    // gives 10 + 200 × 30 / 40 = 160.
    return headerHeight + itemHeight * (high / (high - low));
}

void Chart::DrawFooter(ChartCanvas& canvas, const QStringList& texts, const QList<QRectF>& rects,
                       const QList<ChartPoint>& anchors, ChartSize itemSize, int height, float footerHeight) const
{
    ChartPaint paint;
    paint.Color = m_labelColor;
    paint.TextSize = m_labelTextSize;
    paint.IsAntialias = true;
    // Labels begin one margin below the top of the footer.
    const float bandTop = float(height) - footerHeight + m_margin;
    const float ascent = ChartTextAscent(m_labelTextSize);
    // Lists of different lengths draw only the entries that all three have.
    const qsizetype count = std::min({texts.size(), rects.size(), anchors.size()});
    for (qsizetype i = 0; i < count; ++i) {
        if (texts[i].isEmpty())
            continue;
        if (m_labelOrientation == Horizontal) {
            // Elided to the item's width, then centred on the anchor by subtracting half the drawn
            // width.
            const QString text = ElideChartText(texts[i], m_labelTextSize, itemSize.Width);
            const float width = float(MeasureChartText(text, m_labelTextSize).width());
            canvas.DrawText(text, anchors[i].X - width / 2, bandTop + ascent, paint);
        } else {
            // Reads upwards and ends at the top of the band, centred on the anchor.
            const QString text = ElideChartText(texts[i], m_labelTextSize, footerHeight - 2 * m_margin);
            const float length = float(MeasureChartText(text, m_labelTextSize).width());
            // The part of the line box below the baseline; shifting by half of ascent minus
            // descent centres the rotated glyph box on the anchor.
            const float descent = float(rects[i].height()) - ascent;
            // At -90 degrees the text runs upwards from its origin, so an origin at bandTop +
            // length puts its end on bandTop.
            canvas.DrawText(text, anchors[i].X + (ascent - descent) / 2, bandTop + length, paint, -90);
        }
    }
}
