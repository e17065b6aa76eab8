#pragma once

#include "core/ThemeTable.h"
#include "data/Decimal.h"

#include <QString>

// Fixed texts that the charts share with other parts of the application.
namespace ChartTexts {

// Colour of the charts' legend texts, axis, ticks and value labels: the light label text colour
// that start-up writes, which the amount dashboard's distribution chart also uses as its default
// slice colour.
inline const QString& ChartTextColorText = ThemeTable::LightLabelTextColor;

// Follows each value label of the keyed chart and the distribution chart's percent labels.
inline const QString PercentSuffixText = QStringLiteral("%");

// The amount format: a grouped whole number ("12,345"), as the monthly summary shows amounts.
QString FormatAmount(double value);
// The same format for an exact amount: its whole part toward zero, at any size.
QString FormatAmount(const Decimal& value);

// The keyed chart's axis format: a whole number followed by the percent suffix ("40%").
QString FormatPercent(double value);

} // namespace ChartTexts
