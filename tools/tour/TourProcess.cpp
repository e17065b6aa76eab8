/*
 * Runs one pass as a child process against a sample server started for that pass alone, in a fresh
 * temporary home. PassEnvironment drops this machine's FC_ variables except the display ones, then
 * inserts the pass's own variables last, so they override both inherited and tour-set values.
 * RunPassProcess starts the server, launches the child with that environment and polls the `stop`
 * callback while waiting. The server and the temporary home exist only for the call, so each pass
 * starts on new data.
 */
#include "TourProcess.h"

#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <exception>
#include <memory>

namespace {

// The environment of a pass's app: a fresh home and data folders, the server, the pass's
// own variables and none of this machine's FC_ settings but the display it imitates.
QProcessEnvironment PassEnvironment(const TourPass& pass, const QString& home, const QString& serverUrl)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString& name : environment.keys()) {
        // For example, FC_LANGUAGE from this machine is dropped but FC_DISPLAY_WIDTH stays, unless
        // the pass sets its own.
        if (name.startsWith(QLatin1String("FC_")) && !name.startsWith(QLatin1String("FC_DISPLAY_")))
            environment.remove(name);
    }
    // The XDG variables put config, data and cache under the temporary home, so the app's settings
    // and data files land there and not in the user's folders.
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

} // namespace

bool RunPassProcess(const TourPass& pass, const SampleServerOptions& options, const QString& program,
                    const QStringList& arguments, const std::function<bool()>& stop)
{
    std::unique_ptr<SampleServer> server;
    try {
        server = std::make_unique<SampleServer>(options);
        server->Start();
        // The large lists are built ahead, so that the pass meets answers as fast as a server's.
        if (options.scale == SampleScale::Large)
            server->WarmUp();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tour: %s\n", error.what());
        return false;
    }
    QTemporaryDir home;
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.setProcessEnvironment(PassEnvironment(pass, home.path(), server->BaseUrl()));
    child.start(program, arguments);
    if (!child.waitForStarted()) {
        std::fprintf(stderr, "tour: the pass %s did not start\n", qPrintable(pass.folder));
        return false;
    }
    // waitForFinished(100) answers false on timeout and also when the child is no longer running,
    // so the state check is what ends the loop for a child that already exited; otherwise `stop`
    // is polled every 100 ms.
    while (!child.waitForFinished(100) && child.state() != QProcess::NotRunning) {
        if (stop && stop()) {
            child.terminate();
            // A stopped pass gets up to five seconds to end and is always reported as not passed.
            child.waitForFinished(5000);
            return false;
        }
    }
    // A crash is an abnormal exit and fails the pass even when the exit code reads 0.
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!passed)
        std::fprintf(stderr, "tour: the pass %s failed\n", qPrintable(pass.folder));
    return passed;
}
