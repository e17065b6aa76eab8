#pragma once

#include <QString>

// Fixed texts that the charts share with other parts of the application.
namespace ChartTexts {

// Colour of the charts' legend texts, axis, ticks and value labels. Start-up writes the same text
// under the label text colour key for the light appearance; the amount dashboard's distribution
// chart uses it as its default slice colour.
inline const QString ChartTextColorText = QStringLiteral("#788396");

// Follows each value label of the keyed chart and the distribution chart's percent labels.
inline const QString PercentSuffixText = QStringLiteral("%");

// The amount format: a grouped whole number ("12,345"), as the monthly summary shows amounts.
QString FormatAmount(double value);

// The keyed chart's axis format: a whole number followed by the percent suffix ("40%").
QString FormatPercent(double value);

} // namespace ChartTexts
