/*
 * Lists the stored period records and narrows them by a search over each row's Text9. The
 * constructor starts a load under the loading indicator. Each load reads the rows and their newest
 * save time, downloads them when the table is empty or stale, and then reads them again. A search
 * edit bumps m_searchEdits and filters at once. A load checks that counter against the stamp it
 * took at its start, so a search typed meanwhile is kept rather than replaced by every row.
 */
#include "RecordListViewModel.h"

#include "core/Localization.h"
#include "core/Routes.h"
#include "core/SharedTexts.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/TextSearch.h"
#include "data/Ticks.h"
#include "platform/toolkit/DialogService.h"
#include "platform/toolkit/Navigation.h"
#include "server/SyncService.h"

#include <QPointer>

#include <algorithm>

RecordListViewModel::RecordListViewModel(QObject* parent)
    : BaseViewModel(parent)
    , m_items(new RowListModel(this))
{
    SetTitle(PageTitle);
    // The indicator covers only the load's local read; a download goes on behind the list.
    DialogService::Current()->ShowLoading(Localization::Current()->LoadingText + Localization::LoadingSuffix,
                                          DialogService::DarkMask);
    Detach(Load(true));
}

void RecordListViewModel::SetSearchText(const QString& value)
{
    SetProperty(m_searchText, value, nullptr, [&] {
        // Marks an edit, so a load already running filters instead of showing every row.
        m_searchEdits.Count();
        Filter();
    });
}

void RecordListViewModel::RefreshCommand(const QVariant&)
{
    // The load records its own errors, so the indicator always stops here, before a download
    // the load started has ended.
    LoadAsync();
    SetIsBusy(false);
}

void RecordListViewModel::ItemTappedCommand(const QVariant& index)
{
    bool ok = false;
    const int at = index.toInt(&ok);
    // A parameter that is not an integer gives no row, so the tap does nothing.
    const PeriodRecordRow* row = ok ? m_items->At<PeriodRecordRow>(at) : nullptr;
    if (row)
        Detach(OpenRecordAsync(*row));
}

void RecordListViewModel::LoadAsync()
{
    Detach(Load(false));
}

QCoro::Task<> RecordListViewModel::OpenRecordAsync(PeriodRecordRow row)
{
    co_await Navigation::Current()->GoToAsync(Routes::RouteQuery(Routes::RecordViewRoute, Routes::KeyQueryKey, row.Key));
}

bool RecordListViewModel::IsStale(const QList<PeriodRecordRow>& rows, const QDateTime& now)
{
    // With no rows there is no newest one; Load's own isEmpty check sends an empty table to the
    // download.
    if (rows.isEmpty())
        return false;
    const auto newest = std::max_element(rows.cbegin(), rows.cend(),
                                         [](const auto& a, const auto& b) { return a.SavedAt < b.SavedAt; });
    // A newest row saved 25 hours before now gives 90,000,000 ms, at least StaleAfterMs
    // (86,400,000), so it is stale.
    return newest->SavedAt.msecsTo(now) >= StaleAfterMs;
}

QString RecordListViewModel::CaptionFor(const std::optional<QDateTime>& savedAt)
{
    return savedAt ? SharedTexts::UpdateCaptionPrefix + Formats::FormatDateTime(*savedAt) : NoDateCaption;
}

QCoro::Task<std::optional<RecordListViewModel::Stored>> RecordListViewModel::ReadStored()
{
    return m_load.Read<Stored>([](LocalDatabase& db) { return Stored{db.GetPeriodRecords(), db.GetLatestPeriodRecordSavedAt()}; });
}

QCoro::Task<> RecordListViewModel::Load(bool hidesLoading)
{
    QPointer<RecordListViewModel> self(this);
    // Taken before the read, so edits made during the read or the download count.
    const quint64 searchStamp = m_searchEdits.Stamp();
    std::optional<Stored> stored = co_await ReadStored();
    if (hidesLoading)
        DialogService::Current()->HideLoading();
    if (!stored)
        co_return;
    SetAllRows(std::move(stored->rows));
    if (m_allRows.isEmpty() || IsStale(m_allRows, Clock::Now())) {
        co_await SyncService::DownloadPeriodRecords(); // a failure records itself; the stored rows stay
        // The download can outlive the view model; this check keeps the second read and the row
        // updates off a destroyed object.
        if (!self)
            co_return;
        stored = co_await ReadStored();
        if (!stored)
            co_return;
        SetAllRows(std::move(stored->rows));
    }
    // After a load every row shows, unless the user typed a search while it ran.
    if (m_searchEdits.Since(searchStamp))
        Filter();
    else if (!m_allRows.isEmpty())
        m_items->SetRows(m_allRows);
    // Uses the last read's save time, so after a download it reflects the new rows.
    SetUpdateCaption(CaptionFor(stored->savedAt));
}

void RecordListViewModel::SetAllRows(QList<PeriodRecordRow> rows)
{
    m_allRows = std::move(rows);
    // Rebuilt with every change of m_allRows, so the folded texts Filter uses stay in line with
    // the rows.
    m_folded.Reset(m_allRows, [](const PeriodRecordRow& row) { return row.Text9; });
}

void RecordListViewModel::Filter()
{
    m_items->SetRows(m_folded.Filter(m_allRows, m_searchText));
}
