#pragma once

#include "data/StoreThread.h"

#include <QCoroFuture>

// The one thread that writes downloads into the local store, through a connection of its own
// to the UI store's file. Work runs in the order it was queued, one piece at a time; its result
// or its error reaches the awaiting coroutine on the awaiting thread. Under WAL readers go on
// meanwhile, and the UI thread's own writes wait for the writer's current transaction.
class StoreWriter
{
public:
    StoreWriter() = delete;

    // Queues `work` for the writer's connection to the file at `path`, after everything queued
    // before it. Awaiting the future (QCoro) resumes with the result, or throws work's error.
    template <class Result>
    static QFuture<Result> Run(const QString& path, std::function<Result(LocalDatabase&)> work)
    {
        return Thread().Run<Result>(path, std::move(work));
    }

    // Closes the writer's connection once the work queued so far is done; returns when it is
    // closed.
    static void Close() { Thread().Close(); }

private:
    static StoreThread& Thread();
};

// The thread that reads the store for the pages, through a connection of its own, so that a
// long list, count or sum never holds the UI thread. Reads run in the order they were queued.
class StoreReader
{
public:
    StoreReader() = delete;

    template <class Result>
    static QFuture<Result> Run(const QString& path, std::function<Result(LocalDatabase&)> work)
    {
        return Thread().Run<Result>(path, std::move(work));
    }

    static void Close() { Thread().Close(); }

private:
    static StoreThread& Thread();
};
