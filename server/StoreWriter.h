#pragma once

#include "data/LocalDatabase.h"

#include <QCoroFuture>
#include <QFuture>
#include <QPromise>

#include <functional>
#include <memory>

// The one thread that writes downloads into the local store, through a connection of its own
// to the UI store's file. Work runs in the order it was queued, one piece at a time; its result
// or its error reaches the awaiting coroutine on the awaiting thread. Under WAL the UI thread
// reads meanwhile, and its own writes wait for the writer's current transaction.
class StoreWriter
{
public:
    StoreWriter() = delete;

    // Queues `work` for the writer's connection to the file at `path` (opened when first
    // needed, reopened when the path changes), after everything queued before it. Awaiting the
    // future (QCoro) resumes on the awaiting thread with the result, or throws work's error.
    template <class Result>
    static QFuture<Result> Run(const QString& path, std::function<Result(LocalDatabase&)> work);

    // Closes the writer's connection once the work queued so far is done; returns when it is
    // closed.
    static void Close();

private:
    static void Post(std::function<void()> job);
    static LocalDatabase& Open(const QString& path); // on the writer thread only
};

template <class Result>
QFuture<Result> StoreWriter::Run(const QString& path, std::function<Result(LocalDatabase&)> work)
{
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    Post([promise, path, work = std::move(work)] {
        try {
            promise->addResult(work(Open(path)));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}
