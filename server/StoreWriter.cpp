#include "StoreWriter.h"

#include <condition_variable>
#include <deque>
#include <future>
#include <mutex>
#include <thread>

namespace {

class WriterThread
{
public:
    WriterThread()
        : m_thread([this] { Loop(); })
    {
    }

    ~WriterThread()
    {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    void Post(std::function<void()> job)
    {
        {
            std::lock_guard lock(m_mutex);
            m_jobs.push_back(std::move(job));
        }
        m_wake.notify_one();
    }

    std::unique_ptr<LocalDatabase> database; // touched by jobs only, so by this thread only

private:
    void Loop()
    {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
                if (m_jobs.empty())
                    return; // stopping, and everything queued has run
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            job();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once the members above exist
};

WriterThread& Writer()
{
    static WriterThread writer;
    return writer;
}

} // namespace

void StoreWriter::Close()
{
    // Waits: whoever closes may delete or replace the file next, and a connection still open
    // on a deleted file would spoil the new one's journal.
    std::promise<void> closed;
    Post([&closed] {
        Writer().database.reset();
        closed.set_value();
    });
    closed.get_future().wait();
}

void StoreWriter::Post(std::function<void()> job)
{
    Writer().Post(std::move(job));
}

LocalDatabase& StoreWriter::Open(const QString& path)
{
    auto& database = Writer().database;
    if (!database || database->Path() != path) {
        database.reset();
        database = std::make_unique<LocalDatabase>(path); // a failure leaves none; the next job retries
    }
    return *database;
}
