#include "UiBusyMonitor.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

UiBusyMonitor::UiBusyMonitor(int keep, QObject* parent)
    : QObject(parent)
    , m_keep(keep)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        throw std::logic_error("the busy monitor needs the thread's event dispatcher");
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, &UiBusyMonitor::Awake, Qt::DirectConnection);
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &UiBusyMonitor::AboutToBlock, Qt::DirectConnection);
    // The dispatchers of Linux report waking only once the events they woke for are handled:
    // the first event delivered after the thread blocked marks its waking instead.
    QCoreApplication::instance()->installEventFilter(this);
    // Linux's "time on a CPU, time waiting for one, time slices" of this thread.
    m_schedStat = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
    m_cpuSince = ReadCpuTimes();
    m_clock.start();
}

UiBusyMonitor::~UiBusyMonitor()
{
    if (m_schedStat >= 0)
        ::close(m_schedStat);
}

UiBusyMonitor::CpuTimes UiBusyMonitor::ReadCpuTimes() const
{
    char text[96];
    const ssize_t size = m_schedStat >= 0 ? ::pread(m_schedStat, text, sizeof text - 1, 0) : -1;
    if (size <= 0)
        return {};
    text[size] = '\0';
    long long onCpu = 0;
    long long waiting = 0;
    if (std::sscanf(text, "%lld %lld", &onCpu, &waiting) != 2)
        return {};
    return {onCpu, waiting};
}

bool UiBusyMonitor::eventFilter(QObject*, QEvent*)
{
    Awake();
    return false;
}

void UiBusyMonitor::SetStep(const QString& step)
{
    if (m_busy && !m_stopped)
        EndStepPart(m_clock.nsecsElapsed());
    m_step = step;
}

void UiBusyMonitor::EndStepPart(qint64 now)
{
    const double ms = (now - m_stepSince) / 1e6;
    if (ms >= m_largestPart.ms)
        m_largestPart = {ms, m_step};
    m_stepSince = now;
}

void UiBusyMonitor::Stop()
{
    if (m_stopped)
        return;
    AboutToBlock();
    m_stopped = true;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->disconnect(this);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void UiBusyMonitor::Awake()
{
    // A dispatcher also reports waking while it never slept (events processed without
    // waiting): the stretch goes on.
    if (m_busy || m_stopped)
        return;
    m_busy = true;
    m_since = m_stepSince = m_clock.nsecsElapsed();
    m_cpuSince = ReadCpuTimes();
    m_largestPart = {};
}

void UiBusyMonitor::AboutToBlock()
{
    if (!m_busy || m_stopped)
        return;
    m_busy = false;
    // The CPU times are read before the clock here and after it at the start, so that a
    // preemption between the two reads lengthens the stretch, never only its parts.
    const CpuTimes cpu = ReadCpuTimes();
    const qint64 now = m_clock.nsecsElapsed();
    EndStepPart(now);
    Stretch stretch{(now - m_since) / 1e6, m_largestPart.step};
    const auto at = std::upper_bound(m_longest.begin(), m_longest.end(), stretch.ms,
                                     [](double ms, const Stretch& s) { return ms > s.ms; });
    if (at - m_longest.begin() >= m_keep)
        return;
    stretch.onCpuMs = (cpu.onCpuNs - m_cpuSince.onCpuNs) / 1e6;
    stretch.cpuWaitMs = (cpu.waitNs - m_cpuSince.waitNs) / 1e6;
    m_longest.insert(at, std::move(stretch));
    if (m_longest.size() > m_keep)
        m_longest.removeLast();
}
