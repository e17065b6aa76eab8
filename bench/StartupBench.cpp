// startup: time from process start to the first rendered frame of the log-in page, against the
// same for a minimal Qt Quick window, both started as fresh processes by this program.
#include "BenchCommon.h"

#include "app/ios/AppDelegate.h"
#include "core/App.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickView>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

const char* const kMarker = "first-frame";

// Prints the marker and quits once the window has shown its first frame.
void ReportFirstFrame(QQuickWindow* window)
{
    QObject::connect(window, &QQuickWindow::frameSwapped, window, [] {
        std::puts(kMarker);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    }, Qt::SingleShotConnection);
}

int RunApp(int argc, char** argv)
{
    QGuiApplication qt(argc, argv);
    AppDelegate delegate;
    native::Application application(qt);
    if (!delegate.FinishedLaunching(application, {}))
        return 1;

    auto* window = qobject_cast<QQuickWindow*>(Forms::Engine().rootObjects().value(0));
    if (!window)
        return 1;
    ReportFirstFrame(window);
    return qt.exec();
}

// The smallest Qt Quick application: an engine loading a window with one rectangle.
int RunMinimal(int argc, char** argv)
{
    QGuiApplication qt(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData("import QtQuick\nWindow { width: 390; height: 844; visible: true;"
                    " Rectangle { anchors.fill: parent; color: \"white\" } }");
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().value(0));
    if (!window)
        return 1;
    ReportFirstFrame(window);
    return qt.exec();
}

// Milliseconds from starting the child until it printed the marker; the best of several runs.
double BestStartMs(const QString& mode, int runs)
{
    double best = 1e300;
    for (int i = 0; i < runs; ++i) {
        QTemporaryDir home;
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path()); // a first start: no stored sign-in
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        QElapsedTimer timer;
        timer.start();
        child.start(QCoreApplication::applicationFilePath(), {mode});
        bool seen = false;
        while (!seen && child.waitForReadyRead(30000)) {
            while (child.canReadLine())
                seen = seen || child.readLine().trimmed() == kMarker;
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        child.waitForFinished(30000);
        if (!seen) {
            std::fprintf(stderr, "%s did not report a first frame\n", qPrintable(mode));
            return -1;
        }
        best = std::min(best, ms);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--app") == 0)
        return RunApp(argc, argv);
    if (argc > 1 && qstrcmp(argv[1], "--minimal") == 0)
        return RunMinimal(argc, argv);
    QCoreApplication app(argc, argv);
    bench::Init(argc, argv);
    const double minimal = BestStartMs(QStringLiteral("--minimal"), bench::Runs(5));
    const double ours = BestStartMs(QStringLiteral("--app"), bench::Runs(5));
    if (minimal <= 0 || ours <= 0)
        return 1;
    bench::PrintRatio("startup", ours / minimal,
                      QStringLiteral("%1 ms to the log-in page's first frame / %2 ms to a minimal Qt Quick window's")
                          .arg(ours, 0, 'f', 1)
                          .arg(minimal, 0, 'f', 1));
    return 0;
}
