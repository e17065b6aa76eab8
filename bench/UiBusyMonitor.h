#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

// Watches the application's thread through its event dispatcher: the thread is busy from the
// moment it wakes until it is about to block for events again, so time spent running code or
// waiting on anything but its event loop (a lock, a file, a sleep) counts, and time asleep in
// the loop does not. A thread that only waits for events scores near 0. Keeps the longest
// stretches, each named by the step that took the largest part of it. Made while the thread
// runs, so it counts as busy from the start.
class UiBusyMonitor : public QObject
{
public:
    static constexpr double kFrameMs = 1000.0 / 60.0; // one 60 Hz frame, what a stretch is measured against

    struct Stretch
    {
        double ms = 0;
        QString step;
    };

    // Needs the thread's event dispatcher (an application object on the main thread).
    explicit UiBusyMonitor(int keep = 5, QObject* parent = nullptr);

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

    QElapsedTimer m_clock;
    int m_keep;
    bool m_busy = true;
    bool m_stopped = false;
    qint64 m_since = 0;
    qint64 m_stepSince = 0;
    QString m_step;
    Stretch m_largestPart; // the step that has taken the most of the running stretch
    QList<Stretch> m_longest;
};
