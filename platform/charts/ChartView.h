#pragma once

#include "Chart.h"

#include <QPointer>
#include <QQuickPaintedItem>

// Shows one chart at the view's size. The chart lays out in display pixels; the view scales
// them to its own units by the display density (or its own density when one is set).
class ChartView : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    // The chart drawn; a new chart, or a change of the one held, draws again.
    Q_PROPERTY(Chart* chart READ GetChart WRITE SetChart NOTIFY chartChanged)
    // Canvas units per item unit; 0 follows the display density.
    Q_PROPERTY(qreal density READ Density WRITE SetDensity NOTIFY densityChanged)
    // The width the chart asks for, in item units; 0 when it asks for none. It never depends on
    // the view's own size, so a layout that gives the view this width is not asked again.
    Q_PROPERTY(qreal preferredWidth READ PreferredWidth NOTIFY preferredWidthChanged)

public:
    explicit ChartView(QQuickItem* parent = nullptr);

    Chart* GetChart() const { return m_chart; }
    void SetChart(Chart* chart);
    qreal Density() const { return m_density; }
    void SetDensity(qreal density);
    qreal EffectiveDensity() const;
    qreal PreferredWidth() const { return m_preferredWidth; }

    void paint(QPainter* painter) override;

signals:
    void chartChanged();
    void densityChanged();
    void preferredWidthChanged();

protected:
    // Draws the chart laid out `layoutWidth` item units wide, shifted left by `offsetX`, into
    // the view's own rectangle.
    void PaintSlice(QPainter* painter, qreal layoutWidth, qreal offsetX);

private:
    // Draws again and asks the chart for its width anew.
    void ChartChanged();

    QPointer<Chart> m_chart;
    qreal m_density = 0;
    qreal m_preferredWidth = 0;
};
