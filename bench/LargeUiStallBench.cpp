// large-ui-stall: the tour's full `alex` pass without screens, in its own process against the
// sample server at the large scale, with a watch on the UI thread: the longest stretch the
// thread was busy (running, or waiting on anything but its event loop) over the whole pass,
// against one 60 Hz frame. Prints the five longest stretches with the step that caused each,
// and the same pass's longest stretch at the demo scale. The quick mode runs the demo scale only.
//
//   LargeUiStallBench [--smoke]
//   LargeUiStallBench --pass SCALE RESULTS   one watched pass in this process (what the bench runs)
#include "BenchCommon.h"
#include "UiBusyMonitor.h"

#include "tools/tour/TourPass.h"
#include "tools/tour/TourProcess.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <optional>

namespace {

const char* const kPassArgument = "--pass";

const TourPass& AlexPass()
{
    for (const TourPass& pass : TourPasses()) {
        if (pass.folder == QLatin1String("alex"))
            return pass;
    }
    qFatal("the tour has no alex pass");
}

// One pass in this process, its longest stretches written to `results`, one "ms<TAB>step" a line.
int WatchedPass(char** argv, const QString& results)
{
    std::optional<UiBusyMonitor> monitor;
    TourWatch watch;
    watch.started = [&] { monitor.emplace(5); };
    watch.step = [&](const QString& step) { monitor->SetStep(step); };
    watch.ended = [&] { monitor->Stop(); };
    QTemporaryDir out;
    const int code = RunTourPass(argv, AlexPass(), out.path(), &watch);
    if (code != 0 || !monitor)
        return code == 0 ? 1 : code;
    QFile file(results);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return 1;
    QTextStream stream(&file);
    for (const UiBusyMonitor::Stretch& stretch : monitor->Longest())
        stream << stretch.ms << '\t' << stretch.step << '\n';
    return 0;
}

// Runs the watched pass at `scale` in a process of its own; its longest stretches, or none when
// it failed.
std::optional<QList<UiBusyMonitor::Stretch>> Measure(SampleScale scale, const QTemporaryDir& folder)
{
    const QString name = scale == SampleScale::Large ? QStringLiteral("large") : QStringLiteral("demo");
    const QString results = folder.filePath(name + QStringLiteral(".tsv"));
    SampleServerOptions options;
    options.scale = scale;
    if (!RunPassProcess(AlexPass(), options, QCoreApplication::applicationFilePath(),
                        {QString::fromLatin1(kPassArgument), name, results}))
        return std::nullopt;
    QFile file(results);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    QList<UiBusyMonitor::Stretch> stretches;
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        const QString line = stream.readLine();
        stretches.append({line.section(QLatin1Char('\t'), 0, 0).toDouble(), line.section(QLatin1Char('\t'), 1)});
    }
    if (stretches.isEmpty())
        return std::nullopt;
    return stretches;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && qstrcmp(argv[1], kPassArgument) == 0)
        return WatchedPass(argv, QString::fromLocal8Bit(argv[3]));
    QCoreApplication app(argc, argv);
    bench::Init(argc, argv);
    QTemporaryDir folder;
    const auto demo = Measure(SampleScale::Demo, folder);
    const auto large = bench::Smoke() ? demo : Measure(SampleScale::Large, folder);
    if (!demo || !large) {
        std::fprintf(stderr, "large-ui-stall: the watched pass failed\n");
        return 1;
    }
    std::printf("large-ui-stall: the longest busy stretches of the UI thread at the %s sample:\n", bench::Smoke() ? "demo" : "large");
    for (const UiBusyMonitor::Stretch& stretch : *large)
        std::printf("  %8.1f ms  %s\n", stretch.ms, qPrintable(stretch.step));
    const double longest = large->first().ms;
    bench::PrintRatio("large-ui-stall", longest / UiBusyMonitor::kFrameMs,
                      QStringLiteral("%1 ms longest busy stretch of the UI thread over the tour's alex pass at the %2 sample (%3 ms at the demo sample) / %4 ms (one 60 Hz frame); goal <= 6")
                          .arg(longest, 0, 'f', 1)
                          .arg(bench::Smoke() ? QStringLiteral("demo") : QStringLiteral("large"))
                          .arg(demo->first().ms, 0, 'f', 1)
                          .arg(UiBusyMonitor::kFrameMs, 0, 'f', 1));
    return 0;
}
