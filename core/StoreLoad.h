#pragma once

#include "BaseViewModel.h"
#include "server/SessionGeneration.h"
#include "server/StoreThreads.h"
#include "server/SyncService.h"

#include <QPointer>

#include <optional>

// One list's loads on the store reader: a page starts a load, shows its busy state meanwhile,
// and gets the rows back on the UI thread, or nothing when there is nothing left to show them
// to. A load gives nothing when a newer load of the same list began meanwhile, when its view
// model is gone, when the session it started in has ended, or when the read failed (the
// failure is recorded, and the busy state ends as after a load).
class StoreLoad
{
public:
    // `owner` holds this load; its IsBusy shows while the newest load runs.
    explicit StoreLoad(BaseViewModel* owner, bool showsBusy = true);

    template <class Rows>
    QCoro::Task<std::optional<Rows>> Read(std::function<Rows(LocalDatabase&)> work);
    // As Read, but the error of a failed read that may still change its page is thrown here,
    // for the caller to handle as a failure on its own thread; a dropped load gives nothing.
    template <class Rows>
    QCoro::Task<std::optional<Rows>> ReadOrThrow(std::function<Rows(LocalDatabase&)> work);

    bool IsLoading() const { return m_running != 0; }

private:
    template <class Rows>
    struct Outcome
    {
        bool kept = false; // false: dropped, nothing may change
        std::optional<Rows> rows;
        std::exception_ptr error; // of a failed read, kept or not
    };
    template <class Rows>
    QCoro::Task<Outcome<Rows>> Await(std::function<Rows(LocalDatabase&)> work);
    quint64 Begin();
    // Whether the load `ticket` may still change its page; ends the busy state when it was
    // the newest.
    bool End(quint64 ticket, quint64 session, const QPointer<BaseViewModel>& owner);

    BaseViewModel* m_owner;
    bool m_showsBusy;
    quint64 m_latest = 0;
    quint64 m_running = 0; // the ticket of the newest load still running, or 0
};

template <class Rows>
QCoro::Task<StoreLoad::Outcome<Rows>> StoreLoad::Await(std::function<Rows(LocalDatabase&)> work)
{
    const QPointer<BaseViewModel> owner(m_owner);
    const quint64 session = SessionGeneration::Current();
    const quint64 ticket = Begin();
    Outcome<Rows> outcome;
    try {
        outcome.rows = co_await StoreReader().Run<Rows>(SyncService::Database().Path(), std::move(work));
    } catch (...) {
        outcome.error = std::current_exception();
    }
    // `this` lives in the owner: it is touched only once the owner is known to be alive
    outcome.kept = owner && End(ticket, session, owner);
    co_return outcome;
}

template <class Rows>
QCoro::Task<std::optional<Rows>> StoreLoad::Read(std::function<Rows(LocalDatabase&)> work)
{
    auto reading = Await<Rows>(std::move(work));
    Outcome<Rows> outcome = co_await std::move(reading);
    if (outcome.error)
        BaseViewModel::RecordFailure(outcome.error);
    co_return outcome.kept ? std::move(outcome.rows) : std::nullopt;
}

template <class Rows>
QCoro::Task<std::optional<Rows>> StoreLoad::ReadOrThrow(std::function<Rows(LocalDatabase&)> work)
{
    auto reading = Await<Rows>(std::move(work));
    Outcome<Rows> outcome = co_await std::move(reading);
    if (!outcome.kept)
        co_return std::nullopt;
    if (outcome.error)
        std::rethrow_exception(outcome.error);
    co_return std::move(outcome.rows);
}
