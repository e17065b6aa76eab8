#pragma once

#include "SeriesChartBase.h"

#include <QMap>

// Two series as bars over the layout of SeriesBarChart, each second-series bar placed against
// the first-series bar at its index, value labels at the bars and a 0-100 % axis on the bars'
// own scale (the values' range, widened to hold 0 and 100).
class SeriesBarChartKeyed : public SeriesChartBase
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit SeriesBarChartKeyed(QObject* parent = nullptr);

    // Bar tops by series index and entry index. A stored top stays for the chart's life, so later
    // draws stack on the first draw's tops; there is at most one per series and entry index.
    const QMap<int, QMap<int, float>>& BarTops() const { return m_barTops; }
    void SaveBarTop(int seriesIndex, int entryIndex, float top);

    QString FormatAxisValue(float value) const override;

protected:
    void DrawContent(ChartCanvas& canvas, int width, int height) override;
    void DrawBars(ChartCanvas& canvas, const QList<ChartPoint>& points, ChartSize itemSize, float origin,
                  float headerHeight, int position);
    void DrawLegend(ChartCanvas& canvas, int width, float itemHeight);
    int DrawHeaderHeight() const override { return 20; }
    // The scale of bars and axis alike: the values' range widened to hold 0 % and 100 %.
    BarLayout::Range AxisRange() const override;

private:
    // Writes the value texts of this draw's bars, after every bar, so that no bar covers one.
    void DrawValueTexts(ChartCanvas& canvas) const;

    QMap<int, QMap<int, float>> m_barTops;
    // This draw's bars by entry index, in drawing order, with their entries.
    QMap<int, QList<std::pair<BarLayout::Bar, ChartEntry>>> m_drawnBars;
};
