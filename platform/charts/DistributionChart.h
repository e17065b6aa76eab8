#pragma once

#include "Chart.h"

// The facility's distribution chart: a ring of slices, one per entry with a positive value, each
// in its entry's colour and captioned with its value label (in the value-label colour) over its
// label. The entry list is the chart's input.
class DistributionChart : public Chart
{
    Q_OBJECT
    QML_ELEMENT
    // 1 places captions beside the ring at their slice; 2 in columns at the chart's sides.
    Q_PROPERTY(int captionLayoutMode READ CaptionLayoutMode WRITE SetCaptionLayoutMode NOTIFY Changed)

public:
    enum CaptionLayout { BesideSlices = 1, SideColumns = 2 };
    Q_ENUM(CaptionLayout)

    explicit DistributionChart(QObject* parent = nullptr);

    int CaptionLayoutMode() const { return m_captionLayoutMode; }
    void SetCaptionLayoutMode(int mode);

protected:
    void DrawContent(ChartCanvas& canvas, int width, int height) override;

private:
    int m_captionLayoutMode = BesideSlices;
};
