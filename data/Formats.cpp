#include "Formats.h"

namespace Formats {

QString FormatCount(qint64 value)
{
    return Decimal::FromInt(value).Format(0);
}

QString FormatAmount(const Decimal& value)
{
    return value.Format(AmountDecimals);
}

QString FormatRatio(const Decimal& value)
{
    return (value * Decimal(100)).Format(RatioDecimals) + QLatin1Char('%');
}

QString FormatDateTime(const QDateTime& value)
{
    return value.isValid() ? value.toString(SharedDateFormat) : QString();
}

} // namespace Formats
