// The QML modules the sectioned pages need, linked statically into this test.
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FieldClient_CorePlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_DashboardsPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_SectionsPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_RecordsPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_SharedPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_ChartsPlugin)
