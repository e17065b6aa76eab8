// large-sync-memory: the app's peak resident memory during "download all data again" (the
// account page's action) at the large sample, against its resident memory just before it: after
// the first full synchronisation, with the record tabs and the count dashboard open. The peak is
// the kernel's high-water mark, reset just before the action; the sample server runs in a
// process of its own, so that only the app is measured.
#include "BenchCommon.h"
#include "tools/common/TaskWait.h"

#include "app/ios/FormsApplicationDelegate.h"
#include "core/App.h"
#include "core/Routes.h"
#include "data/AppSettings.h"
#include "data/RoleScope.h"
#include "features/summary/AccountViewModel.h"
#include "platform/services/SecureStore.h"
#include "platform/toolkit/Navigation.h"
#include "server/ApiClient.h"
#include "server/ServerEndpoint.h"
#include "server/SyncService.h"
#include "tools/sample-server/SampleServer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScopeGuard>

#include <csignal>
#include <cstdio>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The sample server in a child process, forked before this process starts any thread. Answers
// its port, or 0.
quint16 ForkServer(SampleScale scale, QDate today, pid_t& child)
{
    int ports[2];
    if (pipe(ports) != 0)
        return 0;
    child = fork();
    if (child == 0) {
        close(ports[0]);
        SampleServerOptions options;
        options.scale = scale;
        options.today = today;
        SampleServer server(options);
        quint16 port = server.Start();
        server.WarmUp();
        if (write(ports[1], &port, sizeof port) != sizeof port)
            _exit(1);
        close(ports[1]);
        pause(); // until the bench ends it
        _exit(0);
    }
    close(ports[1]);
    quint16 port = 0;
    if (child < 0 || read(ports[0], &port, sizeof port) != sizeof port)
        port = 0;
    close(ports[0]);
    return port;
}

// A field of /proc/self/status, in MB.
double StatusMb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

bool GoTo(const QString& route)
{
    try {
        TaskWait::Run(Navigation::Current()->GoToAsync(route), 60000);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "large-sync-memory: %s did not open: %s\n", qPrintable(route), error.what());
        return false;
    }
    bench::WaitUntil([] { return false; }, bench::Smoke() ? 500 : 3000); // its rows load and draw
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    bench::Init(argc, argv);
    const QDate today = QDate::currentDate();
    pid_t child = -1;
    const quint16 port = ForkServer(bench::Smoke() ? SampleScale::Demo : SampleScale::Large, today, child);
    const auto stopServer = qScopeGuard([child] {
        if (child > 0) {
            kill(child, SIGTERM);
            waitpid(child, nullptr, 0);
        }
    });
    if (port == 0) {
        std::fprintf(stderr, "large-sync-memory: the sample server did not start\n");
        return 1;
    }

    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir folder;
    qputenv("HOME", folder.path().toUtf8());
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toUtf8());
    qputenv(ServerEndpoint::EnvironmentVariable, QStringLiteral("http://127.0.0.1:%1").arg(port).toUtf8());
    QGuiApplication qt(argc, argv);
    bench::UseSettingsIn(folder);

    // Signed in as the user who sees everything, as the log-in leaves the settings.
    SampleUser user;
    for (const SampleUser& candidate : SampleUsers(SampleData::Generate(SampleScale::Demo, 1, today))) {
        if (candidate.account.Text6 == RoleWords::FullScopeA)
            user = candidate;
    }
    AppSettings::SetSecureStore(std::make_shared<InMemorySecureStore>());
    AppSettings::SetLoginRequired(false);
    AppSettings::SetUserId(user.account.Id);
    AppSettings::SetUserCode(user.account.Code);
    AppSettings::SetUserText6(user.account.Text6);
    AppSettings::SetPassword(user.password);
    ApiClient::SetSignedInUserName(user.name);
    ApiClient::SetTransferTimeout(std::chrono::minutes(5));

    LocalDatabase store(folder.filePath(QStringLiteral("store.db3")));
    SyncService::UseDatabase(&store);
    const int synced = TaskWait::Run(SyncService::FullSynchronisation(), 1200000);

    QQmlApplicationEngine& engine = Forms::Engine();
    auto app = std::make_unique<App>(engine);
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/FieldClient/Core/Main.qml")));
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    window->resize(390, 844);
    app->ShowShell();
    if (!bench::WaitUntil([] { return Navigation::Current() && Navigation::Current()->CurrentPage(); }, 60000)) {
        std::fprintf(stderr, "large-sync-memory: the shell did not show\n");
        return 1;
    }
    if (!GoTo(QStringLiteral("//") + Routes::RecordTabsSectionRoute) || !GoTo(QStringLiteral("//") + Routes::MenuSectionRoute)
        || !GoTo(Routes::CountDashboardRoute))
        return 1;

    // Freed memory that the allocator still holds from the first sync is handed back first,
    // so that an earlier peak cannot pass for the resident memory before the action.
    malloc_trim(0);
    const double before = StatusMb("VmRSS:");
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (!reset.open(QIODevice::WriteOnly) || reset.write("5") != 1) {
        std::fprintf(stderr, "large-sync-memory: the peak cannot be reset\n");
        return 1;
    }
    reset.close();
    TaskWait::Run(AccountViewModel::FullRefreshAsync(), 1200000);
    const double peak = StatusMb("VmHWM:");
    bench::PrintRatio("large-sync-memory", peak / before,
                      QStringLiteral("%1 MB peak resident memory during \"download all data again\" / %2 MB resident before it, "
                                     "after the first sync (%3 of 14 steps) with the record tabs and the count dashboard open; goal <= 1.3")
                          .arg(peak, 0, 'f', 0).arg(before, 0, 'f', 0).arg(synced));

    app.reset();
    Forms::Shutdown();
    SyncService::UseDatabase(nullptr);
    return 0;
}
