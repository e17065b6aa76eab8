#include "NativeApplication.h"

#include "platform/services/StopSignals.h"

#include <QGuiApplication>
#include <QHash>

#include <cstdio>

namespace native {

namespace {

QHash<QString, DelegateFactory>& Classes()
{
    static QHash<QString, DelegateFactory> classes;
    return classes;
}

} // namespace

void RegisterDelegateClass(const QString& className, DelegateFactory factory)
{
    Classes().insert(className, std::move(factory));
}

int ApplicationMain(int argc, char** argv, const QString& principalClassName, const QString& delegateClassName)
{
    Q_UNUSED(principalClassName); // only the default application class exists here
    QGuiApplication qt(argc, argv);
    StopSignals::Install(qt); // SIGINT and SIGTERM end the loop below: the teardown runs as on a quit
    const DelegateFactory factory = Classes().value(delegateClassName);
    if (!factory) {
        std::fprintf(stderr, "No application delegate class named %s\n", qPrintable(delegateClassName));
        return 1;
    }
    std::unique_ptr<ApplicationDelegate> delegate = factory();
    Application application(qt);
    if (!delegate->FinishedLaunching(application, {}))
        return 1;
    return qt.exec();
}

} // namespace native
