#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>

#include <exception>
#include <optional>
#include <stdexcept>

// Runs a coroutine to its end on a local event loop, for tests, benchmarks and tools; hands
// back its result or rethrows its error. (QCoro::waitFor of the QCoro in use never returns
// when the task throws.) Gives up with an error after limitMs.
namespace TaskWait {

// The task had not ended when the time ran out.
class TimedOut : public std::runtime_error
{
public:
    TimedOut()
        : std::runtime_error("the task did not finish in time")
    {
    }
};

namespace detail {

template <class T>
QCoro::Task<void> Capture(QCoro::Task<T> task, std::optional<T>& result, std::exception_ptr& error, bool& done,
                          QEventLoop& loop)
{
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline QCoro::Task<void> Capture(QCoro::Task<void> task, std::exception_ptr& error, bool& done, QEventLoop& loop)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}

inline void RunLoop(QEventLoop& loop, const bool& done, int limitMs)
{
    if (done)
        return;
    QTimer::singleShot(limitMs, &loop, [&loop] { loop.quit(); });
    loop.exec();
    if (!done)
        throw TimedOut();
}

} // namespace detail

template <class T>
T Run(QCoro::Task<T>&& task, int limitMs = 60'000)
{
    std::optional<T> result;
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto runner = detail::Capture(std::move(task), result, error, done, loop);
    detail::RunLoop(loop, done, limitMs);
    if (error)
        std::rethrow_exception(error);
    return std::move(*result);
}

inline void Run(QCoro::Task<void>&& task, int limitMs = 60'000)
{
    std::exception_ptr error;
    bool done = false;
    QEventLoop loop;
    auto runner = detail::Capture(std::move(task), error, done, loop);
    detail::RunLoop(loop, done, limitMs);
    if (error)
        std::rethrow_exception(error);
}

} // namespace TaskWait
