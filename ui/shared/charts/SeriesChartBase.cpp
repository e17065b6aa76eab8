#include "SeriesChartBase.h"

#include "ChartColors.h"
#include "ChartTexts.h"
#include "platform/charts/ChartDisplay.h"

#include <algorithm>


SeriesChartBase::SeriesChartBase(QObject* parent)
    : Chart(parent)
{
    SetLabelColor(ChartColors::TextColor());
}

void SeriesChartBase::SetSeries(const QList<ChartSeries>& series)
{
    if (m_series == series)
        return;
    m_series = series;
    emit Changed();
}

void SeriesChartBase::SetLabels(const QStringList& labels)
{
    if (m_labels == labels)
        return;
    m_labels = labels;
    emit Changed();
}

void SeriesChartBase::SetAxisOnly(bool axisOnly)
{
    if (m_axisOnly == axisOnly)
        return;
    m_axisOnly = axisOnly;
    emit Changed();
}

void SeriesChartBase::SetHideAxis(bool hideAxis)
{
    if (m_hideAxis == hideAxis)
        return;
    m_hideAxis = hideAxis;
    emit Changed();
}

void SeriesChartBase::SetLegendTextSize(float size)
{
    if (m_legendTextSize == size)
        return;
    m_legendTextSize = size;
    emit Changed();
}

QString SeriesChartBase::FormatAxisValue(float value) const
{
    return ChartTexts::FormatAmount(value);
}

void SeriesChartBase::Measure()
{
    if (m_isMeasured)
        return;
    if (m_legendTextSize == 0)
        m_legendTextSize = LabelTextSize();
    m_itemWidth = std::max(m_itemWidth, BarLayout::MinItemWidth);
    m_labelHeight = std::max(m_labelHeight, BarLayout::MinLabelHeight);
    m_range = BarLayout::MeasureRange(m_series);
    m_isMeasured = true;
}

QList<ChartPoint> SeriesChartBase::CalculatePoints(int, ChartSize itemSize, float, float headerHeight)
{
    const int count = int(Entries().size());
    m_itemWidth = BarLayout::ItemWidthFor(count, ChartDisplay::Width(), m_itemWidth);
    return BarLayout::Points(Entries(), m_itemWidth, m_range, headerHeight, itemSize.Height, m_axisMargin);
}

SeriesChartBase::Frame SeriesChartBase::PrepareFrame(int width, int height, int headerHeight)
{
    UseEntries(m_series.value(0));
    m_headerHeight = headerHeight;
    QStringList texts;
    for (const ChartEntry& entry : Entries())
        texts.append(entry.Label);
    Frame frame;
    frame.LabelRects = MeasureLabels(texts);
    frame.Footer = FooterHeight(frame.LabelRects, Horizontal);
    frame.Item = ItemSize(width, height, frame.Footer, float(m_headerHeight));
    m_plotHeight = frame.Item.Height;
    // One zero line for every series: where 0 lies on the range they share.
    m_origin = BarLayout::ZeroLine(m_range, float(m_headerHeight), frame.Item.Height);
    return frame;
}

void SeriesChartBase::DrawItemLabels(ChartCanvas& canvas, const ChartSeries& series, const QList<ChartPoint>& points,
                                     const Frame& frame, int height) const
{
    QStringList texts;
    QList<ChartPoint> anchors;
    for (qsizetype k = 0; k < series.size() && k < points.size(); ++k) {
        texts.append(series[k].Label);
        anchors.append({points[k].X + float(BarLayout::Quarter(m_itemWidth)), points[k].Y});
    }
    DrawFooter(canvas, texts, frame.LabelRects, anchors, {frame.Item.Width + 20, frame.Item.Height}, height,
               frame.Footer);
}

void SeriesChartBase::DrawLegendRow(ChartCanvas& canvas, float smallestX, const ChartPaint& textPaint) const
{
    const QRgb textColor = ChartColors::TextColor();
    ChartPaint paint = textPaint;
    float lx = 2 * smallestX + 20;
    for (const QString& name : m_labels) {
        paint.Color = textColor;
        const qsizetype i = m_labels.indexOf(name);
        if (i == 0 || (i == 1 && m_series.size() > 1)) {
            canvas.DrawText(name, lx + 30, 30, paint);
            paint.Color = m_series[i].first().Color;
            canvas.DrawRect(lx, 10, 20, 20, paint);
        }
        lx += BarLayout::LegendAdvance(name, LabelTextSize());
    }
}

bool SeriesChartBase::EverySeriesHasEntries() const
{
    return std::all_of(m_series.begin(), m_series.end(), [](const ChartSeries& s) { return !s.isEmpty(); });
}

ChartPaint SeriesChartBase::AxisPaint() const
{
    ChartPaint paint;
    paint.IsAntialias = true;
    paint.Color = ChartColors::TextColor();
    paint.TextSize = AxisTextSize;
    return paint;
}

void SeriesChartBase::DrawValueAxis(ChartCanvas& canvas, int width, BarLayout::Range range, float itemHeight) const
{
    const QList<BarLayout::Tick> ticks = BarLayout::ValueAxis(range, float(m_headerHeight), itemHeight, AxisTextGap);
    if (ticks.isEmpty())
        return;
    // An axis column stands alone: its axis meets the bars at its right edge and the whole
    // column is room for the values, written right-aligned against their marks.
    const float x = m_axisOnly ? float(width) - 1.5f : float(m_axisMargin);
    const ChartPaint paint = AxisPaint();
    const float half = ChartTextAscent(AxisTextSize) * 0.35f;
    const auto [top, bottom] = std::minmax_element(ticks.begin(), ticks.end(),
                                                   [](const auto& a, const auto& b) { return a.Y < b.Y; });
    canvas.DrawLine(x, top->Y, x, bottom->Y, paint);
    for (const BarLayout::Tick& tick : ticks) {
        canvas.DrawLine(x - 8, tick.Y, x, tick.Y, paint);
        if (!tick.Labelled)
            continue;
        const QString text = FormatAxisValue(tick.Value);
        const float textWidth = float(MeasureChartText(text, AxisTextSize).width());
        canvas.DrawText(text, x - 10 - textWidth, tick.Y + half, paint);
    }
}

QVariantList SeriesChartBase::QmlSeries() const
{
    QVariantList list;
    for (const ChartSeries& series : m_series)
        list.append(QVariant(ChartSeriesToVariant(series)));
    return list;
}

void SeriesChartBase::SetQmlSeries(const QVariantList& series)
{
    QList<ChartSeries> converted;
    for (const QVariant& item : series)
        converted.append(ChartSeriesFromVariant(item));
    SetSeries(converted);
}
