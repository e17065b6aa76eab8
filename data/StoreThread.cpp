#include "StoreThread.h"

#include <QThreadPool>

#include <future>

StoreThread::StoreThread()
    : m_pool(new QThreadPool)
{
    // One thread that never expires: work runs one piece at a time, in the order it was queued.
    m_pool->setMaxThreadCount(1);
    m_pool->setExpiryTimeout(-1);
}

void StoreThread::Close()
{
    // Waits: whoever closes may delete or replace the file next, and a connection still open
    // on a deleted file would spoil the new one's journal.
    std::promise<void> closed;
    Post([this, &closed] {
        m_database.reset();
        closed.set_value();
    });
    closed.get_future().wait();
}

void StoreThread::Post(std::function<void()> job)
{
    m_pool->start(std::move(job));
}

LocalDatabase& StoreThread::Open(const QString& path)
{
    if (!m_database || m_database->Path() != path) {
        m_database.reset();
        m_database = std::make_unique<LocalDatabase>(path); // a failure leaves none; the next job retries
    }
    return *m_database;
}
