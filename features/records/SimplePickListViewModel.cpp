/*
 * Provides the lookup-0 pick list for PickListBase. ReadItems caches every stored item, and
 * DownloadItems asks the sync service for them. ShowItems narrows the cache by folded text.
 * AnswerAt turns a tapped row into the back-navigation query.
 */
#include "SimplePickListViewModel.h"

#include "core/Localization.h"
#include "core/Routes.h"
#include "data/LocalDatabase.h"
#include "data/TextSearch.h"
#include "server/SyncService.h"

SimplePickListViewModel::SimplePickListViewModel(QObject* parent)
    : PickListBase(parent)
{
    SetTitle(Localization::Current()->Lookup0Caption + Localization::PickListTitleSuffix);
    LoadItems();
}

QCoro::Task<bool> SimplePickListViewModel::ReadItems(StoreLoad& load)
{
    auto reading = load.Read<QList<LookupARow>>([](LocalDatabase& db) { return db.GetLookup0Items(); });
    std::optional<QList<LookupARow>> rows = co_await std::move(reading);
    if (rows)
        m_allItems = std::move(*rows);
    // If the read brings no value, the call answers false and the earlier cache is kept.
    co_return rows.has_value();
}

QCoro::Task<int> SimplePickListViewModel::DownloadItems()
{
    return SyncService::DownloadLookup0Items();
}

void SimplePickListViewModel::ShowItems(const QString& trimmedSearch)
{
    // Only the text: a number never selects an item by its id.
    const QString needle = TextSearch::Fold(trimmedSearch);
    // Each item's text is folded again on every search, because nothing here caches it.
    Show(m_allItems, trimmedSearch, [&](const LookupARow& row) { return TextSearch::Fold(row.Text).contains(needle); });
}

std::optional<QString> SimplePickListViewModel::AnswerAt(int index) const
{
    const LookupARow* row = Items()->At<LookupARow>(index);
    if (!row)
        return std::nullopt;
    // For example, an item with Id 7 answers with the id key set to 0 and the key-kind key set to
    // 7. An index with no row answers nothing.
    return Routes::BackQuery(Routes::IdQueryKey, QStringLiteral("0"))
           + Routes::QueryPair(Routes::KeyKindQueryKey, QString::number(row->Id));
}

void SimplePickListViewModel::OnAnswerFailed(std::exception_ptr error)
{
    // The error is rethrown inside Guard so that Guard's own handling records it.
    Guard([&] { std::rethrow_exception(error); });
}
