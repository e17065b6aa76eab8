#include "StoreThread.h"

#include <QThreadPool>

#include <future>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The lists a store thread reads or writes grow to tens of megabytes. glibc keeps a block that
// large inside the thread's heap once one of that size was freed, and then grows it by copying
// while it holds that heap's lock, which the UI thread takes to free anything the store thread
// made: a fixed threshold keeps large blocks mapped of their own, grown without a copy and
// freed without the lock.
void KeepLargeBlocksMapped()
{
#ifdef __GLIBC__
    static const bool kept = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
    Q_UNUSED(kept);
#endif
}

} // namespace

StoreThread::StoreThread()
    : m_pool(new QThreadPool)
{
    KeepLargeBlocksMapped();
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
