#pragma once

#include "platform/charts/ChartView.h"

// A chart view inside a horizontal scroll view: the chart lays out over the whole content
// width, but the view is only as wide as what the scroll view shows and paints that slice, so
// its texture stays small however many entries the chart holds.
class ChartViewport : public ChartView
{
    Q_OBJECT
    QML_ELEMENT
    // The width the chart lays out in, item units; 0 is the view's own width.
    Q_PROPERTY(qreal contentWidth READ ContentWidth WRITE SetContentWidth NOTIFY contentWidthChanged)
    // How far the shown slice starts from the chart's left edge, item units.
    Q_PROPERTY(qreal contentX READ ContentX WRITE SetContentX NOTIFY contentXChanged)

public:
    explicit ChartViewport(QQuickItem* parent = nullptr);

    qreal ContentWidth() const { return m_contentWidth; }
    void SetContentWidth(qreal width);
    qreal ContentX() const { return m_contentX; }
    void SetContentX(qreal x);

    void paint(QPainter* painter) override;

signals:
    void contentWidthChanged();
    void contentXChanged();

private:
    qreal m_contentWidth = 0;
    qreal m_contentX = 0;
};
