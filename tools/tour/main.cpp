// The tour: runs each pass of TourPasses() as a child process of its own (a fresh home, app
// data and App start per pass), each against a sample server started here with demo data.
// Passwords never reach a command line: a pass reads its user's password from the demo data.
//
//   tarvix-tour OUTDIR               every pass, into OUTDIR/<folder>/
//   tarvix-tour --pass FOLDER OUTDIR one pass in this process (what the tour runs)
#include "TourPass.h"
#include "TourPasses.h"

#include "tools/sample-server/SampleServer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// The environment of a pass's app: a fresh home and data folders, the server, the pass's
// own variables and none of this machine's FC_ settings but the display it imitates.
QProcessEnvironment PassEnvironment(const TourPass& pass, const QString& home, const QString& serverUrl)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        if (name.startsWith(QLatin1String("FC_")) && !name.startsWith(QLatin1String("FC_DISPLAY_")))
            environment.remove(name);
    }
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home + QStringLiteral("/.cache"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("FC_SERVER_URL"), serverUrl);
    for (const auto& [name, value] : pass.environment)
        environment.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return environment;
}

// Runs the pass as a child process; false when it failed or the tour was stopped.
bool RunPass(const TourPass& pass, const QString& out)
{
    // Fresh demo data for every pass; what the app asked is logged beside its screens.
    const QString folder = QDir(out).filePath(pass.folder);
    QDir().mkpath(folder);
    const QString log = QDir(folder).filePath(QStringLiteral("server-requests.jsonl"));
    QFile::remove(log);
    SampleServerOptions options;
    options.requestLog = log;
    std::unique_ptr<SampleServer> started;
    try {
        started = std::make_unique<SampleServer>(options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tour: %s\n", error.what());
        return false;
    }
    SampleServer& server = *started;
    QTemporaryDir home;
    try {
        server.Start();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tour: %s\n", error.what());
        return false;
    }
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setProcessEnvironment(PassEnvironment(pass, home.path(), server.BaseUrl()));
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--pass"), pass.folder, out});
    if (!child.waitForStarted()) {
        std::fprintf(stderr, "tour: the pass %s did not start\n", qPrintable(pass.folder));
        return false;
    }
    while (!child.waitForFinished(100) && child.state() != QProcess::NotRunning) {
        if (stopRequested) {
            child.terminate();
            child.waitForFinished(5000);
            return false;
        }
    }
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!passed)
        std::fprintf(stderr, "tour: the pass %s failed\n", qPrintable(pass.folder));
    return passed;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], "--pass") == 0) {
        const QString folder = QString::fromLocal8Bit(argv[2]);
        for (const TourPass& pass : TourPasses()) {
            if (pass.folder == folder)
                return RunTourPass(argv, pass, QDir(QString::fromLocal8Bit(argv[3])).filePath(folder));
        }
        std::fprintf(stderr, "tour: no pass %s\n", argv[2]);
        return 2;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvix-tour OUTDIR\n");
        return 2;
    }
    // A stopped tour stops its running pass, and its temporary homes are removed.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        std::signal(signal, [](int) { stopRequested = 1; });
    QCoreApplication qt(argc, argv);
    const QString out = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    QDir().mkpath(out);
    int failed = 0;
    for (const TourPass& pass : TourPasses()) {
        if (stopRequested)
            break;
        failed += RunPass(pass, out) ? 0 : 1;
    }
    if (stopRequested) {
        std::fprintf(stderr, "tour: stopped\n");
        return 1;
    }
    if (failed > 0) {
        std::fprintf(stderr, "tour: %d of %d passes failed\n", failed, int(TourPasses().size()));
        return 1;
    }
    std::printf("tour complete: %d passes in %s\n", int(TourPasses().size()), qPrintable(out));
    return 0;
}
