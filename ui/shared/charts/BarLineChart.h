#pragma once

#include "SeriesBarChart.h"

// The first series as bars, the second as a line through its points with round markers, over
// the layout and the value axis of SeriesBarChart.
class BarLineChart : public SeriesBarChart
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit BarLineChart(QObject* parent = nullptr);

protected:
    void DrawContent(ChartCanvas& canvas, int width, int height) override;

private:
    void DrawLine(ChartCanvas& canvas, const ChartSeries& series, const QList<ChartPoint>& points) const;
};
