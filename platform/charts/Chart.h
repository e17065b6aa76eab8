#pragma once

#include "ChartCanvas.h"
#include "ChartEntry.h"

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// The chart base: an entry list, label settings and the operations that chart views build on.
// A view calls Draw with the canvas size in canvas units; the chart draws in DrawContent.
class Chart : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Chart)
    QML_UNCREATABLE("Chart is the base of the chart types.")
    // The entries the operations measure and draw (chart views set it while they draw).
    Q_PROPERTY(QVariantList entries READ QmlEntries WRITE SetQmlEntries NOTIFY Changed)
    // Space around the plot, in canvas units.
    Q_PROPERTY(float margin READ Margin WRITE SetMargin NOTIFY Changed)
    // Text size of the item labels.
    Q_PROPERTY(float labelTextSize READ LabelTextSize WRITE SetLabelTextSize NOTIFY Changed)
    // 1 horizontal, 2 vertical (rotated); 0 stands for the default, vertical.
    Q_PROPERTY(int labelOrientation READ LabelOrientation WRITE SetLabelOrientation NOTIFY Changed)
    // Opacity (0-255) of shaded areas behind points, for charts that shade them; 0 turns them off.
    Q_PROPERTY(int pointAreaOpacity READ PointAreaOpacity WRITE SetPointAreaOpacity NOTIFY Changed)
    // Whether a chart that can animate does so; charts here draw at once.
    Q_PROPERTY(bool animated READ Animated WRITE SetAnimated NOTIFY Changed)
    // Colour of the item labels.
    Q_PROPERTY(QColor labelColor READ QmlLabelColor WRITE SetQmlLabelColor NOTIFY Changed)

public:
    enum Orientation { DefaultOrientation = 0, Horizontal = 1, Vertical = 2 };
    Q_ENUM(Orientation)

    explicit Chart(QObject* parent = nullptr);

    const ChartSeries& Entries() const { return m_entries; }
    void SetEntries(const ChartSeries& entries);
    float Margin() const { return m_margin; }
    void SetMargin(float margin);
    float LabelTextSize() const { return m_labelTextSize; }
    void SetLabelTextSize(float size);
    int LabelOrientation() const { return m_labelOrientation; }
    void SetLabelOrientation(int orientation); // 0 is stored as 2
    int PointAreaOpacity() const { return m_pointAreaOpacity; }
    void SetPointAreaOpacity(int opacity);
    bool Animated() const { return m_animated; }
    void SetAnimated(bool animated);
    QRgb LabelColor() const { return m_labelColor; }
    void SetLabelColor(QRgb color);

    // Draws the chart on a canvas of width x height canvas units.
    void Draw(ChartCanvas& canvas, int width, int height);
    // The width, in canvas units, that the chart needs whatever its height (a column of texts,
    // say); 0 when it draws in whatever width it is given.
    virtual float PreferredWidth() const;

    // The operations chart views call, on the current entry list and settings.
    QList<QRectF> MeasureLabels(const QStringList& texts) const;
    float FooterHeight(const QList<QRectF>& rects, int orientation) const;
    ChartSize ItemSize(int width, int height, float footerHeight, float headerHeight) const;
    float YOrigin(float itemHeight, float headerHeight) const;
    void DrawFooter(ChartCanvas& canvas, const QStringList& texts, const QList<QRectF>& rects,
                    const QList<ChartPoint>& anchors, ChartSize itemSize, int height, float footerHeight) const;

signals:
    // An input changed; views draw again.
    void Changed();

protected:
    // The drawing hook, given the canvas and its size in canvas units.
    virtual void DrawContent(ChartCanvas& canvas, int width, int height);
    // Sets the entry list while drawing, without announcing a change.
    void UseEntries(const ChartSeries& entries) { m_entries = entries; }

private:
    QVariantList QmlEntries() const { return ChartSeriesToVariant(m_entries); }
    void SetQmlEntries(const QVariantList& entries) { SetEntries(ChartSeriesFromVariant(entries)); }
    QColor QmlLabelColor() const { return QColor::fromRgba(m_labelColor); }
    void SetQmlLabelColor(const QColor& color) { SetLabelColor(color.rgba()); }

    ChartSeries m_entries;
    float m_margin = 20;
    float m_labelTextSize = 16;
    int m_labelOrientation = Vertical;
    int m_pointAreaOpacity = 100;
    bool m_animated = true;
    QRgb m_labelColor = DefaultChartLabelColor;
};
