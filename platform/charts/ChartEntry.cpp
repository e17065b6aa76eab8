/*
 * Converts entries between QML variants and ChartEntry values. A variant is first unwrapped from
 * QJSValue, then read as a chartEntry value, as a map of named fields, or as a lone number taken
 * as the value. Colours in a map may be QColor, a colour text or an unsigned ARGB number; anything
 * unreadable keeps the entry's default colour.
 */
#include "ChartEntry.h"

#include "ChartCanvas.h"

#include <QJSValue>

namespace {

QVariant Plain(const QVariant& value)
{
    // JavaScript objects arrive as QJSValue and become plain maps or lists here.
    return value.metaType() == QMetaType::fromType<QJSValue>() ? value.value<QJSValue>().toVariant() : value;
}

QRgb ColorFrom(const QVariant& value, QRgb fallback)
{
    if (!value.isValid())
        return fallback;
    if (value.metaType() == QMetaType::fromType<QColor>())
        return value.value<QColor>().rgba();
    // A colour text that fails to parse yields the fallback.
    if (value.metaType() == QMetaType::fromType<QString>())
        return ParseChartColorOr(value.toString(), fallback);
    bool ok = false;
    // Other types are read as ARGB numbers: 4278190080 is opaque black.
    const uint argb = value.toUInt(&ok);
    return ok ? QRgb(argb) : fallback;
}

} // namespace

ChartEntry ChartEntryFromVariant(const QVariant& value)
{
    const QVariant plain = Plain(value);
    if (plain.metaType() == QMetaType::fromType<ChartEntry>())
        return plain.value<ChartEntry>();
    ChartEntry entry;
    if (plain.metaType() != QMetaType::fromType<QVariantMap>()) {
        // A bare number such as 42 becomes the value; an unconvertible value gives 0.
        entry.Value = plain.toFloat();
        return entry;
    }
    const QVariantMap map = plain.toMap();
    // Missing keys give 0 or an empty text.
    entry.Value = map.value(QStringLiteral("value")).toFloat();
    entry.Label = map.value(QStringLiteral("label")).toString();
    entry.ValueLabel = map.value(QStringLiteral("valueLabel")).toString();
    entry.Color = ColorFrom(map.value(QStringLiteral("color")), entry.Color);
    entry.ValueLabelColor = ColorFrom(map.value(QStringLiteral("valueLabelColor")), entry.ValueLabelColor);
    return entry;
}

ChartSeries ChartSeriesFromVariant(const QVariant& value)
{
    ChartSeries series;
    // A value that is not a list gives an empty series.
    const QVariantList list = Plain(value).toList();
    series.reserve(list.size());
    for (const QVariant& item : list)
        series.append(ChartEntryFromVariant(item));
    return series;
}

QVariantList ChartSeriesToVariant(const ChartSeries& series)
{
    QVariantList list;
    list.reserve(series.size());
    for (const ChartEntry& entry : series)
        list.append(QVariant::fromValue(entry));
    return list;
}
