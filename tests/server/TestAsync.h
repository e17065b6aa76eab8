#pragma once

#include "tools/common/TaskWait.h"

#include <QCoroTask>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>

namespace TestAsync {

// Runs the task to its end and hands back its result, or rethrows its error; a task that does
// not end within `limitMs` fails the test, so that a lost answer cannot hang the suite.
template <class T>
T Wait(QCoro::Task<T>&& task, int limitMs = 60'000)
{
    try {
        return TaskWait::Run(std::move(task), limitMs);
    } catch (const TaskWait::TimedOut&) {
        ADD_FAILURE() << "task did not finish within " << limitMs << " ms";
        throw;
    }
}

// Processes events until the condition holds or the limit passes; answers the condition.
inline bool WaitUntil(const std::function<bool()>& condition, int limitMs = 30'000)
{
    QDeadlineTimer deadline(limitMs);
    while (!condition() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return condition();
}

} // namespace TestAsync
