/*
 * Paints a Chart into a Quick item, drawing in canvas units and scaling them down by the effective
 * density. The view listens to the chart's Changed and destroyed signals to repaint and to
 * recompute preferredWidth, which is the chart's preferred width divided by the density and
 * rounded up.
 */
#include "ChartView.h"

#include "ChartDisplay.h"

#include <QPainter>

#include <cmath>

ChartView::ChartView(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ChartView::SetChart(Chart* chart)
{
    if (m_chart == chart)
        return;
    // Drops every connection from the old chart so it no longer triggers repaints.
    if (m_chart)
        disconnect(m_chart, nullptr, this, nullptr);
    m_chart = chart;
    if (chart) {
        connect(chart, &Chart::Changed, this, &ChartView::ChartChanged);
        // The QPointer is null by the time this runs after destruction, so the preferred width
        // falls back to 0.
        connect(chart, &QObject::destroyed, this, &ChartView::ChartChanged);
    }
    ChartChanged();
    emit chartChanged();
}

void ChartView::SetDensity(qreal density)
{
    if (m_density == density)
        return;
    m_density = density;
    ChartChanged();
    emit densityChanged();
}

void ChartView::ChartChanged()
{
    update();
    const qreal density = EffectiveDensity();
    // Example: 300 canvas units at density 2.5 gives 120 item units.
    const qreal width = m_chart ? std::ceil(m_chart->PreferredWidth() / density) : 0;
    if (width == m_preferredWidth)
        return;
    m_preferredWidth = width;
    emit preferredWidthChanged();
}

qreal ChartView::EffectiveDensity() const
{
    // The view's own density wins when positive; a non-positive result falls back to 1.
    const qreal density = m_density > 0 ? m_density : ChartDisplay::Density();
    return density > 0 ? density : 1;
}

void ChartView::paint(QPainter* painter)
{
    PaintSlice(painter, width(), 0);
}

void ChartView::PaintSlice(QPainter* painter, qreal layoutWidth, qreal offsetX)
{
    if (!m_chart)
        return;
    const qreal density = EffectiveDensity();
    // Item units times density, floored: 100.5 × 2 gives 201.
    const int width = int(std::floor(layoutWidth * density));
    const int height = int(std::floor(this->height() * density));
    painter->save();
    // Scales canvas units back down to item units.
    painter->scale(1 / density, 1 / density);
    if (offsetX != 0) {
        painter->translate(-offsetX * density, 0);
        // Shifts the layout left by the offset and clips to the view's own width, so only that
        // slice shows.
        painter->setClipRect(QRectF(offsetX * density, 0, this->width() * density, height));
    }
    PainterCanvas canvas(painter);
    m_chart->Draw(canvas, width, height);
    painter->restore();
}
