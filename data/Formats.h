#pragma once

#include "Decimal.h"

#include <QDateTime>
#include <QString>

// Fixed texts and formats shared by the record kinds, the lists and the server contract.
namespace Formats {

// Date and time of the list captions and of the saved-at and entry texts.
inline const QString SharedDateFormat = QStringLiteral("dd.MM.yyyy HH:mm");
// Dates of the period texts.
inline const QString PeriodDateFormat = QStringLiteral("dd.MM.yyyy");
// Stands in a period text for a date that is absent.
inline const QString MissingDateText = QStringLiteral("…");
// Joins the parts of period, joined and breakdown texts; three characters.
inline const QString Separator = QStringLiteral(" | ");

inline const QString LocalNumberPrefix = QStringLiteral("L-");
inline const QString ServerNumberPrefix = QStringLiteral("N-");
constexpr int LocalNumberWidth = 9;
constexpr int ServerNumberWidth = 10;

// The upload state of a main record, as the names of the images that show it.
inline const QString UploadedStateText = QStringLiteral("uploaded.png");
inline const QString PendingStateText = QStringLiteral("pending.png");

// The code that stands for every code in report downloads, clears and level queries.
inline const QString AllCodesText = QStringLiteral("ALL");
// The number text that marks a record without a server number.
inline const QString NoNumberMarker = QStringLiteral("0");

constexpr int NumberDecimals = 2; // shared number format: grouped, up to two places
constexpr int AmountDecimals = 2; // amount format: grouped, two places
constexpr int RatioDecimals = 1;  // ratio format: percent with one place

// The one format of counts, the report amounts and the dashboards' numbers; the same on
// every device, whatever its locale.
QString FormatNumber(qint64 value);             // 1,234
QString FormatNumber(const Decimal& value);     // 1,234.5; 12.00 -> 12; 0.125 -> 0.13
QString FormatAmount(const Decimal& value);     // 1,234.50
QString FormatRatio(const Decimal& value);      // 0.25 -> 25.0%
QString FormatDateTime(const QDateTime& value); // SharedDateFormat; empty for an invalid date

// At most `limit` UTF-16 units of text, never ending in half a character: a trailing lone high
// surrogate (left by a cut here or by a field's own length limit) is dropped.
QString CutText(const QString& text, qsizetype limit);

} // namespace Formats
