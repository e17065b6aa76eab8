#pragma once

#include <QString>
#include <QStringList>

// The route names under which pages are opened, the section routes of the shell and the
// query keys and formats of the navigation texts. Every sender and receiver uses these.
namespace Routes {

inline const QString AccountRoute = QStringLiteral("account");
inline const QString NewRecordRoute = QStringLiteral("newrecord");
inline const QString RecordEditRoute = QStringLiteral("recordedit");
inline const QString RecordDetailRoute = QStringLiteral("recorddetail");
inline const QString PickListRoute = QStringLiteral("picklist");
inline const QString SimplePickListRoute = QStringLiteral("simplepicklist");
inline const QString RecordEntriesRoute = QStringLiteral("recordentries");
inline const QString UserRecordListRoute = QStringLiteral("userrecords");
inline const QString UserRecordDetailRoute = QStringLiteral("userrecord");
inline const QString AmountDashboardRoute = QStringLiteral("amountdashboard");
inline const QString RecordListRoute = QStringLiteral("periodrecords");
inline const QString RecordViewRoute = QStringLiteral("periodrecord");
inline const QString SectionedChartsRoute = QStringLiteral("sectionedcharts");
inline const QString RowDetailRoute = QStringLiteral("rowdetail");
inline const QString CountDashboardRoute = QStringLiteral("countdashboard");
inline const QString SectionedListRoute = QStringLiteral("sectionedlist");

inline const QString MonthSummarySectionRoute = QStringLiteral("monthsummary");
inline const QString RecordTabsSectionRoute = QStringLiteral("recordtabs");
inline const QString MenuSectionRoute = QStringLiteral("menu");

// The sixteen routes in registration order.
QStringList All();
// The sixteen routes and the three section routes.
QStringList AllWithSections();

// Query keys.
inline const QString IdQueryKey = QStringLiteral("id");
inline const QString KeyKindQueryKey = QStringLiteral("kind");        // record forms: by number or by local number
// entries page: may add entries; the same text as the entries view model's flag property
inline const QString EditableQueryKey = QStringLiteral("CanAddEntries");
inline const QString LocalNumberQueryKey = QStringLiteral("local");   // entries page: the record's local number
inline const QString KeyQueryKey = QStringLiteral("key");             // period-record view
inline const QString SectionQueryKey = QStringLiteral("section");     // sectioned pages
inline const QString Number1QueryKey = QStringLiteral("n1");
inline const QString Number2QueryKey = QStringLiteral("n2");
inline const QString Text1QueryKey = QStringLiteral("t1");
inline const QString Text2QueryKey = QStringLiteral("t2");

// The values of the key-kind query: truth texts, read ignoring case.
inline const QString ByNumberTextKind = QStringLiteral("True");
inline const QString ByLocalNumberKind = QStringLiteral("False");
// The truth texts of flag values (the entries page's flag), as senders write them.
inline const QString TrueText = QStringLiteral("True");
inline const QString FalseText = QStringLiteral("False");
// Whether a flag's query value says true: only the truth text "true", in any case.
inline bool IsTrueText(const QString& value)
{
    return value.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}
// Whether it says false: only "false", in any case; any other text says neither.
inline bool IsFalseText(const QString& value)
{
    return value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0;
}

// Back one page.
inline const QString BackRoute = QStringLiteral("..");

// "route?key=value" and "&key=value", each value percent-encoded.
QString RouteQuery(const QString& route, const QString& key, const QString& value);
QString QueryPair(const QString& key, const QString& value);
// "..?key=value": back one page, handing the value (percent-encoded) to the page below.
QString BackQuery(const QString& key, const QString& value);

} // namespace Routes
