// The desktop device head: the same launch sequence as the phone's, through AppDelegate.
#include "data/AppSettings.h"
#include "platform/ios/head/AppDelegate.h"
#include "platform/services/SecureStore.h"

#include <QCoreApplication>
#include <QtQml/qqmlextensionplugin.h>

Q_IMPORT_QML_PLUGIN(FieldClient_CorePlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_RecordsPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_SummaryPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_DashboardsPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_SectionsPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_SharedPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_ToolkitPlugin)
Q_IMPORT_QML_PLUGIN(FieldClient_ChartsPlugin)

int main(int argc, char** argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvix"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvix"));
    // The password lives in the system's credential store, never in a file.
    AppSettings::SetSecureStore(std::make_shared<KeychainSecureStore>(QStringLiteral("Tarvix")));
    return AppDelegate::Main(argc, argv);
}
