/*
 * Loads one breakdown row. The level-2 section reads a user's row of the level-2 unit; any other
 * section reads a level-2 unit's row of the level-1 unit. The page is then titled with Text4 or
 * Text3.
 */
#include "RowDetailViewModel.h"

#include "core/DashboardLevel.h"
#include "data/LocalDatabase.h"

RowDetailViewModel::RowDetailViewModel(QObject* parent)
    : BreakdownDetail(parent)
{
}

void RowDetailViewModel::SetLevel1Id(qint32 value)
{
    m_level1Id = value;
    Detach(LoadAsync());
}

QCoro::Task<> RowDetailViewModel::LoadAsync()
{
    const bool byUser = m_section == DashboardLevel::Level2;
    const qint32 unit = byUser ? m_level2Id : m_level1Id;
    const qint32 id = m_id;
    // The lambda captures copies, so properties set after this point do not change a read that has
    // already started.
    auto showing = ShowAsync([=](LocalDatabase& db) {
        return byUser ? db.BuildAmountBreakdown(unit, id) : db.BuildLevel2Breakdown(unit, id);
    });
    const std::optional<Found> row = co_await std::move(showing);
    if (row && *row)
        SetTitle(byUser ? (*row)->Text4 : (*row)->Text3);
}
