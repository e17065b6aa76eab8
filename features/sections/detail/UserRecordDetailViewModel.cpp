/*
 * Each Id set starts a load of that local row. A found row's Text5 becomes TextA; no row or no
 * answer leaves TextA unchanged.
 */
#include "UserRecordDetailViewModel.h"

#include "data/LocalDatabase.h"

UserRecordDetailViewModel::UserRecordDetailViewModel(QObject* parent)
    : BreakdownDetail(parent)
{
}

void UserRecordDetailViewModel::SetId(qint32 value)
{
    m_id = value;
    Detach(LoadAsync(value));
}

QCoro::Task<> UserRecordDetailViewModel::LoadAsync(qint32 id)
{
    auto showing = ShowAsync([id](LocalDatabase& db) { return db.GetBreakdownRowById(id); });
    const std::optional<Found> row = co_await std::move(showing);
    if (row && *row)
        SetProperty(m_textA, (*row)->Text5, "TextA");
}
