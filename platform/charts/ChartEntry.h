#pragma once

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// The facility's colour for texts and entries that nobody coloured.
inline constexpr QRgb DefaultChartLabelColor = 0xFF788396;
inline constexpr QRgb DefaultChartEntryColor = 0xFF959EAC;

// One drawn item: a value with its label (under the item), its value label and colours.
struct ChartEntry
{
    Q_GADGET
    QML_VALUE_TYPE(chartEntry)
    // The value that the item's size shows.
    Q_PROPERTY(float value MEMBER Value)
    // Text drawn under the item.
    Q_PROPERTY(QString label MEMBER Label)
    // Text drawn with the item.
    Q_PROPERTY(QString valueLabel MEMBER ValueLabel)
    // Fill colour of the item.
    Q_PROPERTY(QColor color READ QmlColor WRITE SetQmlColor)
    // Colour of the value label.
    Q_PROPERTY(QColor valueLabelColor READ QmlValueLabelColor WRITE SetQmlValueLabelColor)

public:
    ChartEntry() = default;
    explicit ChartEntry(float value) : Value(value) {}

    float Value = 0;
    QString Label;
    QString ValueLabel;
    QRgb Color = DefaultChartEntryColor;
    QRgb ValueLabelColor = DefaultChartLabelColor;

    bool operator==(const ChartEntry&) const = default;

    QColor QmlColor() const { return QColor::fromRgba(Color); }
    void SetQmlColor(const QColor& c) { Color = c.rgba(); }
    QColor QmlValueLabelColor() const { return QColor::fromRgba(ValueLabelColor); }
    void SetQmlValueLabelColor(const QColor& c) { ValueLabelColor = c.rgba(); }
};

using ChartSeries = QList<ChartEntry>;

// QML hands entries over as chartEntry values or as plain objects
// ({value, label, valueLabel, color, valueLabelColor}; colours as colour texts or colours).
ChartEntry ChartEntryFromVariant(const QVariant& value);
ChartSeries ChartSeriesFromVariant(const QVariant& value);
QVariantList ChartSeriesToVariant(const ChartSeries& series);
