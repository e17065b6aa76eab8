/*
 * Draws the entries as a ring of slices with value and label captions on its left and right.
 * DistributionLayout::Slices turns the values into angles; the widest caption sets how much width
 * the ring gives up, and the radius then sets where each caption wants to sit. On each side,
 * DistributionLayout::StackCaptions moves the captions apart, and they are drawn either in a
 * column at the chart's edge with leader lines (SideColumns) or just beside the ring.
 */
#include "DistributionChart.h"

#include "DistributionLayout.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float Gap = 12;             // between the ring, the leader lines and the captions
constexpr float RingShare = 0.42f;    // ring thickness as a share of its outer radius
constexpr float LabelShare = 0.75f;   // label text size as a share of the value label's

// One caption per slice; Slice is its position in the slice list and Width the wider of its two
// lines.
struct Caption
{
    int Slice = 0;
    QString Value;
    QString Label;
    float Width = 0;
};

} // namespace

DistributionChart::DistributionChart(QObject* parent)
    : Chart(parent)
{
}

void DistributionChart::SetCaptionLayoutMode(int mode)
{
    if (m_captionLayoutMode == mode)
        return;
    m_captionLayoutMode = mode;
    emit Changed();
}

void DistributionChart::DrawContent(ChartCanvas& canvas, int width, int height)
{
    QList<float> values;
    for (const ChartEntry& entry : Entries())
        values.append(entry.Value);
    const QList<DistributionLayout::Slice> slices = DistributionLayout::Slices(values);
    if (slices.isEmpty())
        return; // nothing to share out (no entries, or a total of zero)

    const float valueSize = LabelTextSize();
    const float labelSize = valueSize * LabelShare;
    // An empty text's height is the line height at that size.
    const float lineHeight = float(MeasureChartText(QString(), valueSize).height());
    const float labelLineHeight = float(MeasureChartText(QString(), labelSize).height());
    const float captionHeight = lineHeight + labelLineHeight;

    // Captions take at most a third of the width on each side; longer texts are elided.
    const float maxCaption = float(width) * 0.3f;
    QList<Caption> captions;
    float column = 0;
    for (int i = 0; i < slices.size(); ++i) {
        // A slice's Index picks the entry it came from.
        const ChartEntry& entry = Entries()[slices[i].Index];
        Caption c{i, ElideChartText(entry.ValueLabel, valueSize, maxCaption),
                  ElideChartText(entry.Label, labelSize, maxCaption), 0};
        c.Width = float(std::max(MeasureChartText(c.Value, valueSize).width(), MeasureChartText(c.Label, labelSize).width()));
        column = std::max(column, c.Width);
        captions.append(c);
    }

    const float cx = float(width) / 2;
    const float cy = float(height) / 2;
    // Limited by half the height and by the room left beside the caption column, never below 8.
    // Example: 600 by 400, margin 20, column 100 gives min(180, 300 - 20 - 100 - 24) = 156.
    const float radius = std::max(8.0f, std::min(cy - Margin(), cx - Margin() - column - 2 * Gap));
    // The stroke is centred at radius minus half the thickness, so the ring's outer edge lies at
    // radius.
    const float thickness = radius * RingShare;

    ChartPaint ring;
    ring.PaintStyle = ChartPaint::Style::Stroke;
    ring.StrokeWidth = thickness;
    ring.IsAntialias = true;
    // A single slice gets no gap and closes the ring.
    const float gap = slices.size() > 1 ? 0.8f : 0; // a hairline of background between slices
    for (const DistributionLayout::Slice& s : slices) {
        ring.Color = Entries()[s.Index].Color;
        // Half the gap is taken off each end, keeping the slice centred; the sweep never falls
        // below 0.1 degrees.
        canvas.DrawArc(cx, cy, radius - thickness / 2, s.Start + gap / 2, std::max(0.1f, s.Sweep - gap), ring);
    }

    // Captions go to the side their slice faces and are stacked so that none overlaps.
    constexpr float toRadians = std::numbers::pi_v<float> / 180;
    for (int side = 0; side < 2; ++side) {
        QList<int> members;
        QList<float> wishes;
        for (int i = 0; i < captions.size(); ++i) {
            const float angle = slices[i].Middle() * toRadians;
            // Side 0 collects slices facing right (cosine ≥ 0) and side 1 those facing left; a
            // slice exactly at the bottom or top goes right.
            if ((std::cos(angle) >= 0) == (side == 0)) {
                members.append(i);
                // The caption would like to sit level with the point just outside the ring at its
                // slice's middle.
                wishes.append(cy + (radius + Gap) * std::sin(angle));
            }
        }
        const QList<float> centres =
            DistributionLayout::StackCaptions(wishes, captionHeight + Gap / 2, Margin(), float(height) - Margin());
        for (int m = 0; m < members.size(); ++m) {
            const Caption& c = captions[members[m]];
            const ChartEntry& entry = Entries()[slices[c.Slice].Index];
            const float angle = slices[c.Slice].Middle() * toRadians;
            // Sign of the horizontal direction: +1 on the right, -1 on the left.
            const float right = side == 0 ? 1 : -1;
            // The column's inner edge, where right-side captions start and left-side captions end.
            const float columnEdge = side == 0 ? float(width) - Margin() - column : Margin() + column;
            ChartPaint text;
            text.IsAntialias = true;
            if (m_captionLayoutMode == SideColumns) {
                // A leader from the slice to the caption at the chart's edge.
                ChartPaint line;
                line.Color = entry.Color;
                line.StrokeWidth = std::max(1.0f, valueSize / 10);
                line.IsAntialias = true;
                // The leader starts just outside the ring and bends at radius + Gap beside the
                // centre, at the caption's height.
                const float fromX = cx + (radius + Gap / 3) * std::cos(angle);
                const float fromY = cy + (radius + Gap / 3) * std::sin(angle);
                const float elbowX = cx + right * (radius + Gap);
                canvas.DrawLine(fromX, fromY, elbowX, centres[m], line);
                canvas.DrawLine(elbowX, centres[m], columnEdge - right * Gap / 3, centres[m], line);
            }
            // Beside the slice: clear of the ring over the caption's whole height.
            const float dy = std::max(0.0f, std::abs(centres[m] - cy) - captionHeight / 2);
            const float reach = radius + Gap;
            const float besideX = cx + right * (std::sqrt(std::max(0.0f, reach * reach - dy * dy)) + Gap);
            const float textEdge = m_captionLayoutMode == SideColumns ? columnEdge : besideX;
            text.TextSize = valueSize;
            text.Color = entry.ValueLabelColor;
            const float top = centres[m] - captionHeight / 2;
            // Right-side text starts at the edge; left-side text ends there, by subtracting its
            // width.
            const float valueX = side == 0 ? textEdge : textEdge - float(MeasureChartText(c.Value, valueSize).width());
            canvas.DrawText(c.Value, valueX, top + ChartTextAscent(valueSize), text);
            text.TextSize = labelSize;
            text.Color = LabelColor();
            const float labelX = side == 0 ? textEdge : textEdge - float(MeasureChartText(c.Label, labelSize).width());
            // The label line sits one value line below the value.
            canvas.DrawText(c.Label, labelX, top + lineHeight + ChartTextAscent(labelSize), text);
        }
    }
}
