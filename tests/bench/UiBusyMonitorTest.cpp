#include "bench/UiBusyMonitor.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include <pthread.h>
#include <sched.h>

namespace {

// Runs the event loop for `ms`, asleep between events.
void Idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(UiBusyMonitorTest, RecordsABusyStretchWithItsStepAndLeavesIdleTimeOut)
{
    UiBusyMonitor monitor(3);
    monitor.SetStep(QStringLiteral("waiting"));
    Idle(10); // ends the stretch the monitor starts in
    // A second asleep in the loop, then 60 ms of work in a handler, then asleep again.
    QTimer::singleShot(1000, [&] {
        monitor.SetStep(QStringLiteral("working"));
        QThread::msleep(60);
        monitor.SetStep(QStringLiteral("waiting"));
        monitor.SetStep(QStringLiteral("worked"));
    });
    Idle(1300);
    monitor.Stop();

    ASSERT_FALSE(monitor.Longest().isEmpty());
    const UiBusyMonitor::Stretch& longest = monitor.Longest().first();
    EXPECT_GE(longest.ms, 60);
    EXPECT_LT(longest.ms, 1000) << "time asleep in the event loop counted as busy";
    // Named by the step that took most of it, not the one current when it began or ended.
    EXPECT_EQ(longest.step, QStringLiteral("working"));
    // Asleep in a handler is blocked: neither on a CPU nor waiting for one.
    EXPECT_LT(longest.onCpuMs + longest.cpuWaitMs, 30);
}

// Keeps the calling thread on the one CPU it runs on until the end of the scope.
class PinnedToOneCpu
{
public:
    PinnedToOneCpu()
    {
        pthread_getaffinity_np(pthread_self(), sizeof m_before, &m_before);
        CPU_ZERO(&m_one);
        CPU_SET(sched_getcpu(), &m_one);
        pthread_setaffinity_np(pthread_self(), sizeof m_one, &m_one);
    }
    ~PinnedToOneCpu() { pthread_setaffinity_np(pthread_self(), sizeof m_before, &m_before); }
    PinnedToOneCpu(const PinnedToOneCpu&) = delete;
    PinnedToOneCpu& operator=(const PinnedToOneCpu&) = delete;

    const cpu_set_t& Cpu() const { return m_one; }

private:
    cpu_set_t m_before;
    cpu_set_t m_one;
};

TEST(UiBusyMonitorTest, SplitsAStretchIntoTimeOnACpuAndTimeWaitingForOneAnotherThreadHeld)
{
    PinnedToOneCpu pinned;
    std::atomic<bool> spin = true;
    std::atomic<bool> spinning = false;
    std::thread rival([&] {
        pthread_setaffinity_np(pthread_self(), sizeof pinned.Cpu(), &pinned.Cpu());
        spinning = true;
        while (spin) {
        }
    });
    while (!spinning)
        std::this_thread::yield();

    UiBusyMonitor monitor(1);
    Idle(10);
    // 100 ms of work on a CPU the rival wants as much: the scheduler shares it between them.
    QTimer::singleShot(0, [&] {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 100) {
        }
    });
    Idle(50);
    monitor.Stop();
    spin = false;
    rival.join();

    ASSERT_EQ(monitor.Longest().size(), 1);
    const UiBusyMonitor::Stretch& stretch = monitor.Longest().first();
    EXPECT_GE(stretch.ms, 100);
    EXPECT_GE(stretch.onCpuMs, 20);
    EXPECT_GE(stretch.cpuWaitMs, 20);
    EXPECT_LE(stretch.onCpuMs + stretch.cpuWaitMs, stretch.ms + 1);
}

TEST(UiBusyMonitorTest, KeepsTheLongestStretchesLongestFirstAndEndsARunningOneOnStop)
{
    UiBusyMonitor monitor(2);
    Idle(10);
    for (const int ms : {20, 5, 40}) {
        QTimer::singleShot(0, [&monitor, ms] {
            monitor.SetStep(QString::number(ms));
            QThread::msleep(ms);
        });
        Idle(50);
    }
    monitor.SetStep(QStringLiteral("running at the stop"));
    QThread::msleep(80);
    monitor.Stop();
    Idle(10); // no longer watched

    ASSERT_EQ(monitor.Longest().size(), 2);
    EXPECT_EQ(monitor.Longest()[0].step, QStringLiteral("running at the stop"));
    EXPECT_GE(monitor.Longest()[0].ms, 80);
    EXPECT_EQ(monitor.Longest()[1].step, QStringLiteral("40"));
    EXPECT_GE(monitor.Longest()[1].ms, 40);
    EXPECT_EQ(monitor.LongestMs(), monitor.Longest()[0].ms);
}

} // namespace
