#pragma once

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

// Runs the task to its end on a local event loop and hands back its result, or rethrows its
// error (QCoro::waitFor of this QCoro version never returns when the task throws). Fails the
// test and throws after `limitMs`, so that a lost answer cannot hang the suite.
template <class T>
T Wait(QCoro::Task<T>&& task, int limitMs = 60'000)
{
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    auto runner = run();
    if (!done) {
        QTimer::singleShot(limitMs, &loop, [&] { loop.quit(); });
        loop.exec();
    }
    if (!done) {
        ADD_FAILURE() << "task did not finish within " << limitMs << " ms";
        throw std::runtime_error("task did not finish");
    }
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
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
