#pragma once

#include "server/StoreThreads.h"
#include "server/SyncService.h"

#include <QSemaphore>

#include <memory>
#include <utility>

// Holds the store reader with a job that waits until released, so that the reads queued
// meanwhile wait behind it: a test acts between a page showing and its rows arriving.
class StoreReaderHold
{
public:
    StoreReaderHold()
    {
        StoreReader().Run<int>(SyncService::Database().Path(), [gate = m_gate](LocalDatabase&) {
            gate->acquire();
            return 0;
        });
    }
    ~StoreReaderHold() { Release(); }
    StoreReaderHold(const StoreReaderHold&) = delete;
    StoreReaderHold& operator=(const StoreReaderHold&) = delete;

    void Release()
    {
        if (std::exchange(m_held, false))
            m_gate->release();
    }

private:
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
    bool m_held = true;
};
