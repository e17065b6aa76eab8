#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

// Watches the application's thread through its event dispatcher: the thread is busy from the
// moment it wakes until it is about to block for events again, so time spent running code or
// waiting on anything but its event loop (a lock, a file, a sleep) counts, and time asleep in
// the loop does not. A thread that only waits for events scores near 0. Keeps the longest
// stretches, each named by the step that took the largest part of it, with the parts of it the
// thread ran on a CPU and waited for one that other threads held (on a loaded machine, a stretch
// of ours grows by that much); the rest it was blocked (a file, a lock, a sleep). Made while the
// thread runs, so it counts as busy from the start.
class UiBusyMonitor : public QObject
{
public:
    static constexpr double kFrameMs = 1000.0 / 60.0; // one 60 Hz frame, what a stretch is measured against

    struct Stretch
    {
        double ms = 0;
        QString step;
        // Where the system does not say, both are 0.
        double onCpuMs = 0;
        double cpuWaitMs = 0; // ready to run, but no CPU free for it
    };

    // Needs the thread's event dispatcher (an application object on the main thread).
    explicit UiBusyMonitor(int keep = 5, QObject* parent = nullptr);
    ~UiBusyMonitor() override;

    // Names what the thread does from now on.
    void SetStep(const QString& step);
    // Ends the running stretch and stops watching.
    void Stop();

    // The longest stretches, longest first.
    const QList<Stretch>& Longest() const { return m_longest; }
    double LongestMs() const { return m_longest.isEmpty() ? 0 : m_longest.first().ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Awake();
    void AboutToBlock();
    // Ends the running step's part of the stretch at `now`.
    void EndStepPart(qint64 now);
    struct CpuTimes
    {
        qint64 onCpuNs = 0;
        qint64 waitNs = 0;
    };
    // How long the thread has run on a CPU and waited for one since it started.
    CpuTimes ReadCpuTimes() const;

    QElapsedTimer m_clock;
    int m_keep;
    bool m_busy = true;
    bool m_stopped = false;
    qint64 m_since = 0;
    qint64 m_stepSince = 0;
    int m_schedStat = -1; // the watched thread's scheduler statistics, kept open
    CpuTimes m_cpuSince;
    QString m_step;
    Stretch m_largestPart; // the step that has taken the most of the running stretch
    QList<Stretch> m_longest;
};
