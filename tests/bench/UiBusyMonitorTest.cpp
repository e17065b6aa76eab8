#include "bench/UiBusyMonitor.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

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
