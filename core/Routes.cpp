/*
 * Lists the route names in order and builds navigation texts by handing each key and value to the
 * navigation toolkit's query builders.
 */
#include "Routes.h"

#include "platform/toolkit/NavigationText.h"

namespace Routes {

QStringList All()
{
    return {AccountRoute,          NewRecordRoute,       RecordEditRoute,      RecordDetailRoute,
            PickListRoute,         SimplePickListRoute,  RecordEntriesRoute,   UserRecordListRoute,
            UserRecordDetailRoute, AmountDashboardRoute, RecordListRoute,      RecordViewRoute,
            SectionedChartsRoute,  RowDetailRoute,       CountDashboardRoute,  SectionedListRoute};
}

QStringList AllWithSections()
{
    // The section routes come after the sixteen page routes, so the first sixteen entries match
    // All().
    return All() + QStringList{MonthSummarySectionRoute, RecordTabsSectionRoute, MenuSectionRoute};
}

QString RouteQuery(const QString& route, const QString& key, const QString& value)
{
    return nav::BuildQuery(route, {{key, value}});
}

QString QueryPair(const QString& key, const QString& value)
{
    return nav::QueryPairText(key, value);
}

QString BackQuery(const QString& key, const QString& value)
{
    // With BackRoute as the route, this gives the "..?key=value" form.
    return RouteQuery(BackRoute, key, value);
}

} // namespace Routes
