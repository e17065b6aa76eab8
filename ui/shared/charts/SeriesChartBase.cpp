/*
 * Holds the data and layout state of the series bar charts and draws their shared parts: the item
 * labels, the legend row and the value axis. Each setter stores its value and emits Changed only
 * when the value differs. Measure fixes the value range, the legend text size and the minimum
 * layout sizes once. PrepareFrame makes the first series the current entry list and records the
 * header height, plot height and zero line. CalculatePoints and the axis drawing read the range
 * that Measure fixes, and the axis and legend code read what PrepareFrame records, so both must
 * run first in a draw.
 */
#include "SeriesChartBase.h"

#include "ChartColors.h"
#include "ChartTexts.h"
#include "platform/charts/ChartDisplay.h"

#include <algorithm>
#include <cmath>


SeriesChartBase::SeriesChartBase(QObject* parent)
    : Chart(parent)
{
    SetLabelColor(ChartColors::TextColor());
}

void SeriesChartBase::SetSeries(const QList<ChartSeries>& series)
{
    // Writing an equal list returns early, so rebinding the same value from QML emits no Changed
    // and asks for no redraw.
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
    // After the first call this returns at once, so the range and sizes stay as the first draw
    // fixed them even if the series change later.
    if (m_isMeasured)
        return;
    // Zero means unset here; an exactly zero size is replaced by the label text size, and any
    // other size is kept.
    if (m_legendTextSize == 0)
        m_legendTextSize = LabelTextSize();
    // Raises the width and label height to their minimums, keeping any larger value set through
    // SetItemWidth or SetLabelHeight.
    m_itemWidth = std::max(m_itemWidth, BarLayout::MinItemWidth);
    m_labelHeight = std::max(m_labelHeight, BarLayout::MinLabelHeight);
    m_range = BarLayout::MeasureRange(m_series);
    m_isMeasured = true;
}

QList<ChartPoint> SeriesChartBase::CalculatePoints(int, ChartSize itemSize, float, float headerHeight)
{
    const int count = int(Entries().size());
    // Recomputed on every draw from the entry count and the display width, with the previous width
    // passed in as well.
    m_itemWidth = BarLayout::ItemWidthFor(count, ChartDisplay::Width(), m_itemWidth);
    return BarLayout::Points(Entries(), m_itemWidth, m_range, headerHeight, itemSize.Height, m_axisMargin);
}

SeriesChartBase::Frame SeriesChartBase::PrepareFrame(int width, int height)
{
    // QList::value gives an empty series when there is none, so a chart without data draws with no
    // entries.
    UseEntries(m_series.value(0));
    m_headerHeight = DrawHeaderHeight();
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
    // Stops at the shorter of the series and the points, so only entries that have a point get a
    // label.
    for (qsizetype k = 0; k < series.size() && k < points.size(); ++k) {
        texts.append(series[k].Label);
        // Each label is anchored a quarter of the item width to the right of its point.
        anchors.append({points[k].X + float(BarLayout::Quarter(m_itemWidth)), points[k].Y});
    }
    DrawFooter(canvas, texts, frame.LabelRects, anchors, {frame.Item.Width + 20, frame.Item.Height}, height,
               frame.Footer);
}

void SeriesChartBase::DrawLegendRow(ChartCanvas& canvas, int width, float smallestX, const ChartPaint& textPaint) const
{
    // The names shown, each where the legend's advance asks, then laid out to fit.
    QList<qsizetype> shown;
    QList<float> wishes;
    QList<float> textWidths;
    // The first legend entry starts at twice the smallest x plus 20: for a smallest x of 15 this
    // is 50.
    float lx = 2 * smallestX + 20;
    for (const QString& name : m_labels) {
        const qsizetype i = m_labels.indexOf(name);
        // Only the first name is shown, and the second only when there are at least two series;
        // every name still advances lx, so the shown names keep their wished positions.
        if (i == 0 || (i == 1 && m_series.size() > 1)) {
            shown.append(i);
            wishes.append(lx);
            textWidths.append(float(MeasureChartText(name, textPaint.TextSize).width()));
        }
        lx += BarLayout::LegendAdvance(name, LabelTextSize());
    }
    const QList<BarLayout::LegendSlot> placed = BarLayout::LegendRow(wishes, textWidths, float(width));
    const float lineHeight = float(MeasureChartText(QString(), textPaint.TextSize).height());
    ChartPaint paint = textPaint;
    for (qsizetype k = 0; k < placed.size(); ++k) {
        const float left = placed[k].Left;
        // LegendRow may move a name to a later row, which lowers both its text and its swatch by
        // whole line heights.
        const float dy = float(placed[k].Row) * lineHeight;
        // The text gets whatever width is left after its left edge, the margin and the gap from
        // the swatch, and is elided to fit it.
        const float room = float(width) - BarLayout::LegendMargin - left - BarLayout::LegendSwatchToText;
        paint.Color = ChartColors::TextColor();
        canvas.DrawText(ElideChartText(m_labels[shown[k]], textPaint.TextSize, room),
                        left + BarLayout::LegendSwatchToText, 30 + dy, paint);
        paint.Color = m_series[shown[k]].first().Color;
        canvas.DrawRect(left, 10 + dy, 20, 20, paint);
    }
}

bool SeriesChartBase::EverySeriesHasEntries() const
{
    // Also true when there are no series at all.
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

void SeriesChartBase::DrawValueAxis(ChartCanvas& canvas, int width, float itemHeight) const
{
    const QList<BarLayout::Tick> ticks = BarLayout::ValueAxis(AxisRange(), float(m_headerHeight), itemHeight, AxisTextGap);
    if (ticks.isEmpty())
        return;
    // An axis column stands alone: its axis meets the bars at its right edge and the whole
    // column is room for the values, written right-aligned against their marks.
    const float x = m_axisOnly ? float(width) - AxisLineInset : float(m_axisMargin);
    const ChartPaint paint = AxisPaint();
    // Lowers each baseline by 0.35 of the ascent relative to its mark.
    const float half = ChartTextAscent(AxisTextSize) * 0.35f;
    // The line runs between the highest and lowest ticks, whatever order BarLayout returns them
    // in.
    const auto [top, bottom] = std::minmax_element(ticks.begin(), ticks.end(),
                                                   [](const auto& a, const auto& b) { return a.Y < b.Y; });
    canvas.DrawLine(x, top->Y, x, bottom->Y, paint);
    for (const BarLayout::Tick& tick : ticks) {
        canvas.DrawLine(x - AxisMarkLength, tick.Y, x, tick.Y, paint);
        if (!tick.Labelled)
            continue;
        const QString text = FormatAxisValue(tick.Value);
        const float textWidth = float(MeasureChartText(text, AxisTextSize).width());
        // Right-aligned: each text ends AxisTextToLine before the line. With x = 100 and a text 30
        // wide, the text starts at 60.
        canvas.DrawText(text, x - AxisTextToLine - textWidth, tick.Y + half, paint);
    }
}

float SeriesChartBase::PreferredWidth() const
{
    const BarLayout::Range range = AxisRange();
    // Zero unless the chart is axis-only, its axis is shown and its range has a span.
    if (!m_axisOnly || m_hideAxis || !range.HasSpan())
        return 0;
    float widest = 0;
    for (const float value : BarLayout::AxisValues(range))
        widest = std::max(widest, float(MeasureChartText(FormatAxisValue(value), AxisTextSize).width()));
    // For a widest text of 37, the width is 4 + 37 + 10 + 1.5 = 52.5, which rounds up to 53.
    return std::ceil(AxisLead + widest + AxisTextToLine + AxisLineInset);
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
    // Going through SetSeries keeps the equality check, so an unchanged list from QML emits
    // nothing.
    SetSeries(converted);
}
