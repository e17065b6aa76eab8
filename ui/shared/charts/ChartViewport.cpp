/*
 * Holds the content width and scroll offset and paints only the shown slice of a chart laid out
 * over the whole content width.
 */
#include "ChartViewport.h"

ChartViewport::ChartViewport(QQuickItem* parent)
    : ChartView(parent)
{
}

void ChartViewport::SetContentWidth(qreal width)
{
    if (m_contentWidth == width)
        return;
    m_contentWidth = width;
    update();
    emit contentWidthChanged();
}

void ChartViewport::SetContentX(qreal x)
{
    if (m_contentX == x)
        return;
    m_contentX = x;
    update();
    emit contentXChanged();
}

void ChartViewport::paint(QPainter* painter)
{
    // A content width of 0 or less lays the chart out over the view's own width.
    PaintSlice(painter, m_contentWidth > 0 ? m_contentWidth : width(), m_contentX);
}
