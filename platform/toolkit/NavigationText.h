#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Navigation texts and their query strings.
//   "Route?key=value&key2=value2"  push a new page of Route, then hand it the values
//   "..?key=value"                 go back one page, then hand the values to the page on top
//   "//SectionRoute"               show a section with its stack reset to its root page
// Segments combine: "../Route", "../..", "//Section/Route?k=v". Keys and values are split
// on '&' and the first '=' before they are percent-decoded, so an encoded value can never
// add or change another key. Senders percent-encode every value (BuildQuery, QueryPair).
namespace nav {

struct QueryPair
{
    QString key;
    QString value;
    bool operator==(const QueryPair&) const = default;
};
using Query = QList<QueryPair>;

struct NavigationRequest
{
    bool valid = false;
    bool absolute = false; // "//Section...": the first segment names a section
    QStringList segments;  // "..", or route names, in order
    Query query;           // applies to the page on top once every segment has run
};

NavigationRequest Parse(const QString& text);
Query ParseQuery(const QString& query);

// Percent-encodes everything except unreserved characters (A-Z a-z 0-9 - . _ ~).
QString EncodeValue(const QString& value);
// "route?k=v&k2=v2" with each key and value encoded; just "route" without pairs.
QString BuildQuery(const QString& route, const Query& pairs);
// "&key=value" with the value encoded: appended to a text that already has a query.
QString QueryPairText(const QString& key, const QString& value);

// Hands query values to the view model's properties declared for their keys, in order, and
// answers how many it wrote. A C++ view model declares a key with
//   Q_CLASSINFO("query:id", "RecordKey")
// and a QML one with a `queryProperties` map ({ "id": "RecordKey" }). Keys without a
// declaration, read-only properties and values that do not convert to the property's type
// are skipped; nothing else on the object is ever touched.
int ApplyQuery(QObject* viewModel, const Query& query);
// The declared key → property map of a view model.
QVariantMap DeclaredQueryProperties(const QObject* viewModel);

} // namespace nav
