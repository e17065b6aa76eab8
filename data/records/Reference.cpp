/*
 * Builds the display texts of link items and period records: an id in decimal, a two-date period
 * and the joined non-empty texts.
 */
#include "Reference.h"

#include "../Formats.h"

namespace {

QString PeriodDate(const std::optional<QDateTime>& date)
{
    // An absent or invalid date shows the missing-date text instead of an empty string.
    return date && date->isValid() ? date->toString(Formats::PeriodDateFormat) : Formats::MissingDateText;
}

} // namespace

QString LinkTripleRow::Label() const
{
    return QString::number(Id1);
}

QString PeriodRecordRow::PeriodText() const
{
    return PeriodDate(Date1) + Formats::Separator + PeriodDate(Date2);
}

QString PeriodRecordRow::JoinedText() const
{
    QStringList parts;
    for (const QString* text : {&Text7, &Text8, &Text3, &Text5, &Text6}) {
        if (!text->isEmpty())
            parts << *text;
    }
    return parts.isEmpty() ? QStringLiteral("") : parts.join(Formats::Separator);
}
