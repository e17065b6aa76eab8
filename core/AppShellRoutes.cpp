#include "AppShellRoutes.h"

#include "Routes.h"
#include "platform/toolkit/Navigation.h"

#include <QHash>

namespace {

QUrl Page(const char* file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/FieldClient/Core/") + QLatin1String(file));
}

// A page of a feature module; core only names its address, the app links the module.
QUrl FeaturePage(const char* module, const char* file)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/FieldClient/%1/%2").arg(QLatin1String(module), QLatin1String(file)));
}

// Pages still to be built open a placeholder that shows what they received.
const QHash<QString, QUrl>& Table()
{
    using namespace Routes;
    static const QHash<QString, QUrl> table{
        {AccountRoute, Page("placeholders/AccountPlaceholder.qml")},
        {NewRecordRoute, Page("placeholders/NewRecordPlaceholder.qml")},
        {RecordEditRoute, FeaturePage("Records", "RecordEditPage.qml")},
        {RecordDetailRoute, Page("placeholders/RecordDetailPlaceholder.qml")},
        {PickListRoute, FeaturePage("Records", "PickListPage.qml")},
        {SimplePickListRoute, FeaturePage("Records", "SimplePickListPage.qml")},
        {RecordEntriesRoute, FeaturePage("Records", "RecordEntriesPage.qml")},
        {UserRecordListRoute, Page("placeholders/UserRecordListPlaceholder.qml")},
        {UserRecordDetailRoute, Page("placeholders/UserRecordDetailPlaceholder.qml")},
        {AmountDashboardRoute, FeaturePage("Dashboards", "AmountDashboardPage.qml")},
        {RecordListRoute, FeaturePage("Records", "RecordListPage.qml")},
        {RecordViewRoute, FeaturePage("Records", "RecordViewPage.qml")},
        {SectionedChartsRoute, Page("placeholders/SectionedChartsPlaceholder.qml")},
        {RowDetailRoute, Page("placeholders/RowDetailPlaceholder.qml")},
        {CountDashboardRoute, Page("placeholders/CountDashboardPlaceholder.qml")},
        {SectionedListRoute, Page("placeholders/SectionedListPlaceholder.qml")},
        {MonthSummarySectionRoute, Page("placeholders/MonthSummaryPlaceholder.qml")},
        {RecordTabsSectionRoute, FeaturePage("Records", "RecordTabsPage.qml")},
        {MenuSectionRoute, Page("placeholders/MenuPlaceholder.qml")},
    };
    return table;
}

} // namespace

void AppShellRoutes::RegisterRoutes()
{
    for (const QString& route : Routes::All())
        Navigation::RegisterRoute(route, Table().value(route));
}

QUrl AppShellRoutes::PageFor(const QString& route)
{
    return Table().value(route);
}

QString AppShellRoutes::MonthSummarySectionRoute()
{
    return Routes::MonthSummarySectionRoute;
}

QString AppShellRoutes::RecordTabsSectionRoute()
{
    return Routes::RecordTabsSectionRoute;
}

QString AppShellRoutes::MenuSectionRoute()
{
    return Routes::MenuSectionRoute;
}
