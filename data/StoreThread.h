#pragma once

#include "LocalDatabase.h"

#include <QFuture>
#include <QList>
#include <QPromise>

#include <functional>
#include <memory>

class QThreadPool;

// One thread with a connection of its own to a store file. Work runs in the order it was
// queued, one piece at a time; its result or its error reaches whoever awaits the future
// (QCoro resumes on the awaiting thread). The store is in WAL mode, so a reading thread never
// waits for a writing one.
class StoreThread
{
public:
    StoreThread();
    StoreThread(const StoreThread&) = delete;
    StoreThread& operator=(const StoreThread&) = delete;

    // Queues `work` for the connection to the file at `path` (opened when first needed,
    // reopened when the path changes), after everything queued before it.
    template <class Result>
    QFuture<Result> Run(const QString& path, std::function<Result(LocalDatabase&)> work);

    // Frees a list on the thread, after the work queued before it: a long list read there is
    // freed where it was built, and whoever hands it over does not wait for it. A list still
    // shared is only let go of.
    template <class T>
    void Release(QList<T> list);

    // Closes the connection once the work queued so far is done; returns when it is closed.
    // Never call it from work queued on the same thread.
    void Close();

private:
    void Post(std::function<void()> job);
    LocalDatabase& Open(const QString& path); // on the thread only

    QThreadPool* m_pool; // lives to the end of the process, as its work may
    std::unique_ptr<LocalDatabase> m_database; // touched by the thread's work only
};

template <class T>
void StoreThread::Release(QList<T> list)
{
    if (list.isEmpty() || !list.isDetached())
        return;
    Post([rows = std::make_shared<QList<T>>(std::move(list))]() mutable { rows.reset(); });
}

template <class Result>
QFuture<Result> StoreThread::Run(const QString& path, std::function<Result(LocalDatabase&)> work)
{
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    Post([this, promise, path, work = std::move(work)] {
        try {
            promise->addResult(work(Open(path)));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}
