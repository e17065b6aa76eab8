#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>

// Watches the application's thread through its event dispatcher: the thread is busy from the
// moment it wakes until it is about to block for events again, so time spent running code or
// waiting on anything but its event loop (a lock, a file, a sleep) counts, and time asleep in
// the loop does not. A thread that only waits for events scores near 0. Keeps the longest
// stretches, each with the step that was current when it ended (and where it began, when
// that differs). Made while the thread runs, so it counts as busy from the start.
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
    const QList<Stretch>& Longest() const { return longest_; }
    double LongestMs() const { return longest_.isEmpty() ? 0 : longest_.first().ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Awake();
    void AboutToBlock();
    // Ends the running step's part of the stretch at `now`.
    void EndStepPart(qint64 now);

    QElapsedTimer clock_;
    int keep_;
    bool busy_ = true;
    bool stopped_ = false;
    qint64 since_ = 0;
    qint64 stepSince_ = 0;
    QString step_;
    Stretch largestPart_; // the step that has taken the most of the running stretch
    QList<Stretch> longest_;
};
