// The desktop device head: the same launch sequence as the phone's, through AppDelegate.
#include "app/ios/AppDelegate.h"
#include "data/AppSettings.h"
#include "platform/services/SecureStore.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tarvix"));
    QCoreApplication::setApplicationName(QStringLiteral("Tarvix"));
    // The password lives in the system's credential store, never in a file.
    AppSettings::SetSecureStore(std::make_shared<KeychainSecureStore>(QStringLiteral("Tarvix")));
    return AppDelegate::Main(argc, argv);
}
