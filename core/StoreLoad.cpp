#include "StoreLoad.h"

#include "server/SessionGeneration.h"

StoreLoad::StoreLoad(BaseViewModel* owner, bool showsBusy)
    : m_owner(owner)
    , m_showsBusy(showsBusy)
{
}

quint64 StoreLoad::Begin()
{
    m_running = ++m_latest;
    if (m_showsBusy)
        m_owner->SetIsBusy(true);
    return m_latest;
}

bool StoreLoad::End(quint64 ticket, quint64 session, const QPointer<BaseViewModel>& owner)
{
    if (ticket != m_latest)
        return false; // overtaken: the newer load ends the busy state
    m_running = 0;
    if (m_showsBusy)
        owner->SetIsBusy(false);
    return SessionGeneration::IsCurrent(session); // a signed-out session's rows show nowhere
}
