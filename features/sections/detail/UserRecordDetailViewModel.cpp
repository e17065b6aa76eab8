#include "UserRecordDetailViewModel.h"

#include "data/LocalDatabase.h"
#include "server/SyncService.h"

UserRecordDetailViewModel::UserRecordDetailViewModel(QObject* parent)
    : BreakdownDetail(parent)
{
}

void UserRecordDetailViewModel::SetId(qint32 value)
{
    m_id = value;
    Guard([&] { Load(value); });
}

void UserRecordDetailViewModel::Load(qint32 id)
{
    const std::optional<AmountBreakdownRow> row = SyncService::Database().GetBreakdownRowById(id);
    Show(row);
    if (row)
        SetProperty(m_textA, row->Text5, "TextA");
}
