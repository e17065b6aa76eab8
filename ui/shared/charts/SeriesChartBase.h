#pragma once

#include "BarLayout.h"
#include "platform/charts/Chart.h"

#include <QStringList>

// What the three series bar charts share: up to two series over one horizontal layout, the value
// range fixed at the first draw, the legend row and the value axis settings.
class SeriesChartBase : public Chart
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SeriesChartBase)
    QML_UNCREATABLE("SeriesChartBase is the base of the series bar charts.")
    // The data: lists of entries; the charts draw at most two.
    Q_PROPERTY(QVariantList series READ QmlSeries WRITE SetQmlSeries NOTIFY Changed)
    // Series names of the legend row, in series order.
    Q_PROPERTY(QStringList labels READ Labels WRITE SetLabels NOTIFY Changed)
    // Draw only the value axis: no bars, item labels or legend.
    Q_PROPERTY(bool axisOnly READ AxisOnly WRITE SetAxisOnly NOTIFY Changed)
    // Draw no value axis.
    Q_PROPERTY(bool hideAxis READ HideAxis WRITE SetHideAxis NOTIFY Changed)
    // Text size of the legend row; 0 takes the label text size at the first draw.
    Q_PROPERTY(float legendTextSize READ LegendTextSize WRITE SetLegendTextSize NOTIFY Changed)

public:
    explicit SeriesChartBase(QObject* parent = nullptr);

    const QList<ChartSeries>& Series() const { return m_series; }
    void SetSeries(const QList<ChartSeries>& series);
    const QStringList& Labels() const { return m_labels; }
    void SetLabels(const QStringList& labels);
    bool AxisOnly() const { return m_axisOnly; }
    void SetAxisOnly(bool axisOnly);
    bool HideAxis() const { return m_hideAxis; }
    void SetHideAxis(bool hideAxis);
    float LegendTextSize() const { return m_legendTextSize; }
    void SetLegendTextSize(float size);
    // Layout state; drawing sets these, so they announce nothing.
    int ItemWidth() const { return m_itemWidth; }
    void SetItemWidth(int width) { m_itemWidth = width; }
    int LabelHeight() const { return m_labelHeight; }
    void SetLabelHeight(int height) { m_labelHeight = height; }

    bool IsMeasured() const { return m_isMeasured; }
    float SeriesMin() const { return m_range.Min; }
    float SeriesMax() const { return m_range.Max; }
    float Origin() const { return m_origin; }
    int HeaderHeight() const { return m_headerHeight; }
    int AxisMargin() const { return m_axisMargin; }
    // Height of the plot between the header and the item labels, as the latest draw laid it out.
    float PlotHeight() const { return m_plotHeight; }

    virtual QString FormatAxisValue(float value) const;
    static constexpr float AxisMarkLength = 8; // a mark on the axis line, canvas units
    // An axis-only chart asks for the width of the widest value text that its axis can show at
    // any height, its mark and its line.
    float PreferredWidth() const override;

protected:
    // Fixes the value range and the legend size at the first draw; later draws keep them.
    void Measure();
    // Points of the current entry list; sets ItemWidth for its entry count.
    QList<ChartPoint> CalculatePoints(int counter, ChartSize itemSize, float origin, float headerHeight);
    // The plot of a draw from the first series: label sizes, footer and item size; sets the
    // entry list to the first series, HeaderHeight and Origin.
    struct Frame
    {
        QList<QRectF> LabelRects;
        float Footer = 0;
        ChartSize Item;
    };
    Frame PrepareFrame(int width, int height);
    // The y of the plot's top, in every draw.
    virtual int DrawHeaderHeight() const { return 70; }
    // The range that the value axis spans; the bars' range unless a chart widens it.
    virtual BarLayout::Range AxisRange() const { return Range(); }
    // Item labels of a series under its bars (anchored at the bar centres).
    void DrawItemLabels(ChartCanvas& canvas, const ChartSeries& series, const QList<ChartPoint>& points,
                        const Frame& frame, int height) const;
    // The legend row: a swatch and the name of each of the first two series, whole within the
    // canvas' width (on a second row when one row cannot hold them).
    void DrawLegendRow(ChartCanvas& canvas, int width, float smallestX, const ChartPaint& textPaint) const;
    bool EverySeriesHasEntries() const;
    ChartPaint AxisPaint() const;
    // The value axis on the bars' scale: 0 marked, the range's ends reached, values that never
    // overlap. An axis-only chart puts it at its right edge, any other at AxisMargin.
    void DrawValueAxis(ChartCanvas& canvas, int width, float itemHeight) const;
    static constexpr float AxisTextSize = 20;
    static constexpr float AxisTextGap = 40; // between the axis' value texts, baseline to baseline: two lines
    static constexpr float AxisTextToLine = 10; // from a value text's end to the axis line
    static constexpr float AxisLineInset = 1.5f; // an axis column's line, left of its right edge
    static constexpr float AxisLead = 4; // left of an axis column's widest value text

    // The range of the bars: fixed at the first draw, taken from the series before it.
    BarLayout::Range Range() const { return m_isMeasured ? m_range : BarLayout::MeasureRange(m_series); }

private:
    QVariantList QmlSeries() const;
    void SetQmlSeries(const QVariantList& series);

    QList<ChartSeries> m_series;
    QStringList m_labels;
    bool m_axisOnly = false;
    bool m_hideAxis = false;
    bool m_isMeasured = false;
    BarLayout::Range m_range;
    int m_itemWidth = 0;
    int m_labelHeight = 0;
    float m_origin = 0;
    int m_headerHeight = 0;
    float m_plotHeight = 0;
    int m_axisMargin = BarLayout::AxisMargin;
    float m_legendTextSize = 0;
};
