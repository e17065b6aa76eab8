// large-ui-stall: the tour's full `alex` pass without screens, in its own process against the
// sample server at the large scale, with a watch on the UI thread: the longest stretch the
// thread was busy (running, or waiting on anything but its event loop) over the whole pass,
// against one 60 Hz frame. Prints the five longest stretches at the large scale and at the demo
// scale, each with the step that caused it and how much of it the thread ran, waited for a CPU
// and was blocked (on a file, a lock). The quick mode runs the demo scale only.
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

#include <algorithm>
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

// One pass in this process, its longest stretches written to `results`, one
// "ms<TAB>on-CPU ms<TAB>CPU wait ms<TAB>step" a line.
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
        stream << stretch.ms << '\t' << stretch.onCpuMs << '\t' << stretch.cpuWaitMs << '\t' << stretch.step << '\n';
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
        const QChar tab = QLatin1Char('\t');
        stretches.append({line.section(tab, 0, 0).toDouble(), line.section(tab, 3), line.section(tab, 1, 1).toDouble(),
                          line.section(tab, 2, 2).toDouble()});
    }
    if (stretches.isEmpty())
        return std::nullopt;
    return stretches;
}

void PrintStretches(const char* sample, const QList<UiBusyMonitor::Stretch>& stretches)
{
    // The split tells work of ours from a wait for a CPU that a loaded machine adds, and from
    // blocking on files (synchronous writes slow down with the disk's load).
    std::printf("large-ui-stall: the longest busy stretches of the UI thread at the %s sample "
                "(ms busy = on a CPU + waiting for one + blocked; the step):\n", sample);
    for (const UiBusyMonitor::Stretch& stretch : stretches) {
        const double blocked = std::max(0.0, stretch.ms - stretch.onCpuMs - stretch.cpuWaitMs);
        std::printf("  %8.1f = %6.1f + %6.1f + %6.1f  %s\n", stretch.ms, stretch.onCpuMs, stretch.cpuWaitMs, blocked,
                    qPrintable(stretch.step));
    }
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
    if (!bench::Smoke())
        PrintStretches("large", *large);
    PrintStretches("demo", *demo);
    const double longest = large->first().ms;
    const auto ms = [](double value) { return QString::number(value, 'f', 1); };
    // One substitution: a step's text may hold a percent sign.
    bench::PrintRatio("large-ui-stall", longest / UiBusyMonitor::kFrameMs,
                      QStringLiteral("%1 ms longest busy stretch of the UI thread over the tour's alex pass at the %2 sample (%3 ms at the demo sample, %4) / %5 ms (one 60 Hz frame); goal <= 6")
                          .arg(ms(longest), bench::Smoke() ? QStringLiteral("demo") : QStringLiteral("large"),
                               ms(demo->first().ms), demo->first().step, ms(UiBusyMonitor::kFrameMs)));
    return 0;
}
