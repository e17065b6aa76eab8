#include "StoreWriter.h"

#include <QThreadPool>

#include <future>

namespace {

// One thread that never expires: work runs one piece at a time, in the order it was queued.
QThreadPool& Pool()
{
    static QThreadPool* pool = [] {
        auto* created = new QThreadPool; // lives to the end of the process, as the writer does
        created->setMaxThreadCount(1);
        created->setExpiryTimeout(-1);
        return created;
    }();
    return *pool;
}

std::unique_ptr<LocalDatabase>& WriterDatabase() // touched by the pool's work only
{
    static std::unique_ptr<LocalDatabase> database;
    return database;
}

} // namespace

void StoreWriter::Close()
{
    // Waits: whoever closes may delete or replace the file next, and a connection still open
    // on a deleted file would spoil the new one's journal. Never call it from queued work.
    std::promise<void> closed;
    Post([&closed] {
        WriterDatabase().reset();
        closed.set_value();
    });
    closed.get_future().wait();
}

void StoreWriter::Post(std::function<void()> job)
{
    Pool().start(std::move(job));
}

LocalDatabase& StoreWriter::Open(const QString& path)
{
    auto& database = WriterDatabase();
    if (!database || database->Path() != path) {
        database.reset();
        database = std::make_unique<LocalDatabase>(path); // a failure leaves none; the next job retries
    }
    return *database;
}
