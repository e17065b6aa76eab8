#pragma once

#include "server/StoreThreads.h"
#include "server/SyncService.h"

#include <QString>

#include <atomic>
#include <future>
#include <memory>

// Holds the store reader until released, so that the loads asked for meanwhile queue behind
// it: a test acts between a page showing and its rows arriving. The hold may end before the
// reader reaches it; the job then passes at once.
class HeldReader
{
public:
    HeldReader() : HeldReader(SyncService::Database().Path()) {}
    explicit HeldReader(const QString& path)
    {
        StoreReader().Run<int>(path, [state = m_state, released = m_state->release.get_future().share()](LocalDatabase&) {
            state->reached = true;
            released.wait();
            return 0;
        });
    }
    ~HeldReader() { Release(); }
    HeldReader(const HeldReader&) = delete;
    HeldReader& operator=(const HeldReader&) = delete;

    bool Reached() const { return m_state->reached; }
    void Release()
    {
        if (!m_state->released.exchange(true))
            m_state->release.set_value();
    }

private:
    struct State
    {
        std::promise<void> release;
        std::atomic<bool> reached = false;
        std::atomic<bool> released = false;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};
