#include "UiBusyMonitor.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>

#include <algorithm>
#include <stdexcept>

UiBusyMonitor::UiBusyMonitor(int keep, QObject* parent)
    : QObject(parent)
    , keep_(keep)
{
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher)
        throw std::logic_error("the busy monitor needs the thread's event dispatcher");
    connect(dispatcher, &QAbstractEventDispatcher::awake, this, &UiBusyMonitor::Awake, Qt::DirectConnection);
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &UiBusyMonitor::AboutToBlock, Qt::DirectConnection);
    // The dispatchers of Linux report waking only once the events they woke for are handled:
    // the first event delivered after the thread blocked marks its waking instead.
    QCoreApplication::instance()->installEventFilter(this);
    clock_.start();
}

bool UiBusyMonitor::eventFilter(QObject*, QEvent*)
{
    Awake();
    return false;
}

void UiBusyMonitor::SetStep(const QString& step)
{
    if (busy_ && !stopped_)
        EndStepPart(clock_.nsecsElapsed());
    step_ = step;
}

void UiBusyMonitor::EndStepPart(qint64 now)
{
    const double ms = (now - stepSince_) / 1e6;
    if (ms >= largestPart_.ms)
        largestPart_ = {ms, step_};
    stepSince_ = now;
}

void UiBusyMonitor::Stop()
{
    if (stopped_)
        return;
    AboutToBlock();
    stopped_ = true;
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        dispatcher->disconnect(this);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void UiBusyMonitor::Awake()
{
    // A dispatcher also reports waking while it never slept (events processed without
    // waiting): the stretch goes on.
    if (busy_ || stopped_)
        return;
    busy_ = true;
    since_ = stepSince_ = clock_.nsecsElapsed();
    largestPart_ = {};
}

void UiBusyMonitor::AboutToBlock()
{
    if (!busy_ || stopped_)
        return;
    busy_ = false;
    const qint64 now = clock_.nsecsElapsed();
    EndStepPart(now);
    Stretch stretch{(now - since_) / 1e6, largestPart_.step};
    const auto at = std::upper_bound(longest_.begin(), longest_.end(), stretch.ms,
                                     [](double ms, const Stretch& s) { return ms > s.ms; });
    if (at - longest_.begin() >= keep_)
        return;
    longest_.insert(at, std::move(stretch));
    if (longest_.size() > keep_)
        longest_.removeLast();
}
