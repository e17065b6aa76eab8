#pragma once

#include <QString>

// The REST contract between the client and the organisation's server, shared with the
// sample server so that both speak exactly the same addresses and formats.
//
// Every call carries the signed-in user's credentials in an Authorization header
// ("Basic base64(user:TransformPassword(password))"), never in the address. Addresses hold
// only non-secret values, each percent-encoded. JSON member names are the record kinds'
// property names; dates are local wall-clock times in DateFormat.
namespace ApiContract {

// Formats of the addresses after the endpoint's base URL. %1 and %2 are the two request
// texts; %3, %4, %5 are the call's own arguments in order (year, month, code or count).
namespace Paths {
inline const QString SignIn = QStringLiteral("/api/signin/%1"); // %1: user name

inline const QString Records = QStringLiteral("/api/%1/%2/records");
inline const QString UserAccounts = QStringLiteral("/api/%1/%2/accounts");
inline const QString InfoRecords = QStringLiteral("/api/%1/%2/info-records");
inline const QString LookupA = QStringLiteral("/api/%1/%2/lookups/a");
inline const QString LookupB = QStringLiteral("/api/%1/%2/lookups/b");
inline const QString LookupC = QStringLiteral("/api/%1/%2/lookups/c");
inline const QString LookupD = QStringLiteral("/api/%1/%2/lookups/d");
inline const QString LookupE = QStringLiteral("/api/%1/%2/lookups/e");
inline const QString LookupF = QStringLiteral("/api/%1/%2/lookups/f");
inline const QString LookupG = QStringLiteral("/api/%1/%2/lookups/g");
inline const QString LinkTriples = QStringLiteral("/api/%1/%2/lookups/links");
inline const QString Level1Units = QStringLiteral("/api/%1/%2/units/level1");
inline const QString Level2Units = QStringLiteral("/api/%1/%2/units/level2");
inline const QString PeriodRecords = QStringLiteral("/api/%1/%2/period-records");
inline const QString Breakdowns = QStringLiteral("/api/%1/%2/breakdowns");

inline const QString MonthTotals = QStringLiteral("/api/%1/%2/reports/month/%3/%4");
inline const QString Level1Amounts = QStringLiteral("/api/%1/%2/reports/amounts/level1/%3/%4");
inline const QString CountSummaries = QStringLiteral("/api/%1/%2/reports/counts/%3/%4");
inline const QString CountSummariesByLevel1 = QStringLiteral("/api/%1/%2/reports/counts/level1/%3/%4/%5");
inline const QString CountSummariesByLevel2 = QStringLiteral("/api/%1/%2/reports/counts/level2/%3/%4/%5");
inline const QString Level2Amounts = QStringLiteral("/api/%1/%2/reports/amounts/level2/%3/%4/%5");
inline const QString Level3Amounts = QStringLiteral("/api/%1/%2/reports/amounts/level3/%3/%4/%5");
inline const QString Level4Amounts = QStringLiteral("/api/%1/%2/reports/amounts/level4/%3/%4/%5");

inline const QString ReserveNumbers = QStringLiteral("/api/%1/%2/numbers/reserve/%3"); // POST, no body
inline const QString EntriesOfRecords = QStringLiteral("/api/%1/%2/records/entries");  // POST numbers
inline const QString UploadRecords = QStringLiteral("/api/%1/%2/records/upload");      // POST records
inline const QString UploadEntries = QStringLiteral("/api/%1/%2/entries/upload");      // POST entries
} // namespace Paths

// The first request text of every address: the version of this contract.
inline const QString ApiVersion = QStringLiteral("v1");

inline const QString JsonMediaType = QStringLiteral("application/json; charset=utf-8");
inline const QString DateFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
inline const QString AuthorizationHeader = QStringLiteral("Authorization");

// The server never sees the typed password: the client sends this digest of the trimmed
// text (lower-case hex SHA-256 of its UTF-8 bytes).
QString TransformPassword(const QString& password);
// "Basic ..." for the user name and the already transformed password.
QByteArray AuthorizationValue(const QString& userName, const QString& transformedPassword);

} // namespace ApiContract
