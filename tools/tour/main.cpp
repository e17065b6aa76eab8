// The tour: runs each pass of TourPasses() as a child process of its own (a fresh home, app
// data and App start per pass), each against a sample server started here with demo data.
// Passwords never reach a command line: a pass reads its user's password from the demo data.
//
//   tarvix-tour OUTDIR               every pass, into OUTDIR/<folder>/
//   tarvix-tour --pass FOLDER OUTDIR one pass in this process (what the tour runs)
#include "TourPass.h"
#include "TourPasses.h"
#include "TourProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <csignal>
#include <cstdio>

namespace {

volatile std::sig_atomic_t stopRequested = 0;

// Runs the pass as a child process against fresh demo data; false when it failed or the tour
// was stopped. What the app asked is logged beside its screens.
bool RunPass(const TourPass& pass, const QString& out)
{
    const QString folder = QDir(out).filePath(pass.folder);
    QDir().mkpath(folder);
    SampleServerOptions options;
    options.requestLog = QDir(folder).filePath(QStringLiteral("server-requests.jsonl"));
    QFile::remove(options.requestLog);
    return RunPassProcess(pass, options, QCoreApplication::applicationFilePath(), {QStringLiteral("--pass"), pass.folder, out},
                          [] { return stopRequested != 0; });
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
