/*
 * Turns counts, decimals, ratios and dates into the fixed display texts, each through
 * Decimal::Format or QDateTime::toString, plus a surrogate-aware cut.
 */
#include "Formats.h"

namespace Formats {

QString FormatNumber(qint64 value)
{
    return Decimal::FromInt(value).Format(0);
}

QString FormatNumber(const Decimal& value)
{
    // Trailing zeros say nothing here, so a whole amount reads like a count.
    const Decimal rounded = value.Round(NumberDecimals);
    int places = rounded.Scale();
    // One place is dropped per trailing zero digit: 12.50 has magnitude 1250 at scale 2, so places
    // falls to 1 and it reads 12.5.
    for (auto magnitude = rounded.Magnitude(); places > 0 && magnitude % 10 == 0; magnitude /= 10)
        --places;
    return rounded.Format(places);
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

QString CutText(const QString& text, qsizetype limit)
{
    qsizetype length = qMin(text.size(), qMax<qsizetype>(limit, 0));
    // A cut between a high and a low surrogate would leave half a character, so the high one goes
    // too.
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return length == text.size() ? text : text.left(length);
}

} // namespace Formats
