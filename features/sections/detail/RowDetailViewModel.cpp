#include "RowDetailViewModel.h"

#include "core/DashboardLevel.h"
#include "data/LocalDatabase.h"
#include "server/SyncService.h"

#include <algorithm>

RowDetailViewModel::RowDetailViewModel(QObject* parent)
    : BreakdownDetail(parent)
{
}

void RowDetailViewModel::SetLevel1Id(qint32 value)
{
    m_level1Id = value;
    Guard([&] { Load(); });
}

void RowDetailViewModel::Load()
{
    const bool byUser = m_section == DashboardLevel::Level2;
    const QList<AmountBreakdownRow> rows = byUser ? SyncService::Database().BuildAmountBreakdowns(m_level2Id)
                                                  : SyncService::Database().BuildLevel2Breakdowns(m_level1Id);
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const AmountBreakdownRow& row) {
        return (byUser ? row.Id4 : row.Id3) == m_id;
    });
    if (found == rows.end()) {
        Show(std::nullopt);
        return;
    }
    Show(*found);
    SetTitle(byUser ? found->Text4 : found->Text3);
}
