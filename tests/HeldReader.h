#pragma once

#include "server/StoreThreads.h"

#include <QString>

#include <atomic>
#include <future>

// Holds the store reader until released, so that the loads asked for meanwhile queue behind
// it: a test acts between a page showing and its rows arriving.
class HeldReader
{
public:
    explicit HeldReader(const QString& path)
    {
        StoreReader().Run<int>(path, [released = m_release.get_future().share(), &reached = m_reached](LocalDatabase&) {
            reached = true;
            released.wait();
            return 0;
        });
    }
    ~HeldReader() { Release(); }

    bool Reached() const { return m_reached; }
    void Release()
    {
        if (!m_released.exchange(true))
            m_release.set_value();
    }

private:
    std::promise<void> m_release;
    std::atomic<bool> m_reached = false;
    std::atomic<bool> m_released = false;
};
