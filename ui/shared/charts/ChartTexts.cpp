#include "ChartTexts.h"

#include <QLocale>

#include <cmath>

namespace ChartTexts {
namespace {

qint64 WholeNumber(double value)
{
    if (!std::isfinite(value))
        return 0;
    const double rounded = std::round(value); // halves away from zero
    if (rounded >= 9.2e18 || rounded <= -9.2e18)
        return rounded > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return qint64(rounded);
}

} // namespace

QString FormatAmount(double value)
{
    static const QLocale locale(QLocale::English, QLocale::UnitedStates); // fixed, whatever the device's
    return locale.toString(WholeNumber(value));
}

QString FormatAmount(const Decimal& value)
{
    return value.WholePart().Format(0); // ',' groups, as the fixed locale above writes them
}

QString FormatPercent(double value)
{
    return QString::number(WholeNumber(value)) + PercentSuffixText;
}

} // namespace ChartTexts
