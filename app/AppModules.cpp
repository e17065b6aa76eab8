// The QML modules of the app, linked statically: each plugin registers its types at start.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FieldClient_CorePlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_RecordsPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_SummaryPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_DashboardsPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_SectionsPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_SharedPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_ChartsPlugin)
