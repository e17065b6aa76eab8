#pragma once

#include "SeriesChartBase.h"

// Up to two series as bars over one layout (the second over the first), item labels under the
// bars, a legend row of the series names and a value axis that spans the bars.
class SeriesBarChart : public SeriesChartBase
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SeriesBarChart(QObject* parent = nullptr);

    // The points of the latest draw; each draw replaces them, so they never pile up.
    const QList<ChartPoint>& Points() const { return m_points; }

protected:
    void DrawContent(ChartCanvas& canvas, int width, int height) override;
    virtual void DrawBars(ChartCanvas& canvas, const QList<ChartPoint>& points, ChartSize itemSize, float origin,
                          float headerHeight);
    virtual void DrawLegend(ChartCanvas& canvas, int width, int height);
    // The legend row and the guard both charts put before their legend: names, points and a
    // colour for every series.
    bool DrawLegendRowIfAny(ChartCanvas& canvas, int width);
    ChartPaint BarPaint(const ChartEntry& entry) const;

    QList<ChartPoint> m_points;
};
