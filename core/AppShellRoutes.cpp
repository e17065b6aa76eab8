/*
 * Maps each shell route name to the qrc address of its page in a feature module and hands those
 * pairs to navigation. The map is built once, on first use, and both RegisterRoutes and PageFor
 * read it, so a page is changed in one place. A route missing from the map answers an empty QUrl.
 * The three section getters pass names from Routes through unchanged, so QML and C++ compare the
 * same texts.
 */
#include "AppShellRoutes.h"

#include "Routes.h"
#include "platform/toolkit/Navigation.h"

#include <QHash>

namespace {

// A page of a feature module; core only names its address, the app links the module.
QUrl FeaturePage(const char* module, const char* file)
{
    // The file may carry a subfolder: ("Sections", "breakdown/UserRecordListPage.qml") gives
    // qrc:/qt/qml/FieldClient/Sections/breakdown/UserRecordListPage.qml.
    return QUrl(QStringLiteral("qrc:/qt/qml/FieldClient/%1/%2").arg(QLatin1String(module), QLatin1String(file)));
}

// Every route's page, in its feature's module.
const QHash<QString, QUrl>& Table()
{
    using namespace Routes;
    // A function-local static is built on the first call, after Routes' names exist, and never
    // changes afterwards.
    static const QHash<QString, QUrl> table{
        {AccountRoute, FeaturePage("Summary", "AccountPage.qml")},
        {NewRecordRoute, FeaturePage("Records", "NewRecordPage.qml")},
        {RecordEditRoute, FeaturePage("Records", "RecordEditPage.qml")},
        {RecordDetailRoute, FeaturePage("Records", "RecordDetailPage.qml")},
        {PickListRoute, FeaturePage("Records", "PickListPage.qml")},
        {SimplePickListRoute, FeaturePage("Records", "SimplePickListPage.qml")},
        {RecordEntriesRoute, FeaturePage("Records", "RecordEntriesPage.qml")},
        {UserRecordListRoute, FeaturePage("Sections", "breakdown/UserRecordListPage.qml")},
        {UserRecordDetailRoute, FeaturePage("Sections", "detail/UserRecordDetailPage.qml")},
        {AmountDashboardRoute, FeaturePage("Dashboards", "AmountDashboardPage.qml")},
        {RecordListRoute, FeaturePage("Records", "RecordListPage.qml")},
        {RecordViewRoute, FeaturePage("Records", "RecordViewPage.qml")},
        {SectionedChartsRoute, FeaturePage("Sections", "charts/SectionedChartsPage.qml")},
        {RowDetailRoute, FeaturePage("Sections", "detail/RowDetailPage.qml")},
        {CountDashboardRoute, FeaturePage("Dashboards", "CountDashboardPage.qml")},
        {SectionedListRoute, FeaturePage("Sections", "list/SectionedListPage.qml")},
        {MonthSummarySectionRoute, FeaturePage("Summary", "MonthSummaryPage.qml")},
        {RecordTabsSectionRoute, FeaturePage("Records", "RecordTabsPage.qml")},
        {MenuSectionRoute, FeaturePage("Dashboards", "MenuPage.qml")},
    };
    return table;
}

} // namespace

void AppShellRoutes::RegisterRoutes()
{
    // The loop follows Routes::All(), not the table. A name in All() with no table entry is
    // registered with an empty QUrl, and a table entry that All() lacks is never registered.
    for (const QString& route : Routes::All())
        Navigation::RegisterRoute(route, Table().value(route));
}

QUrl AppShellRoutes::PageFor(const QString& route)
{
    // QHash::value answers a default-constructed, empty QUrl for an unknown route.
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
