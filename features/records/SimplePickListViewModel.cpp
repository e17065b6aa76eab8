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

void SimplePickListViewModel::ReadItems()
{
    m_allItems = SyncService::Database().GetLookup0Items();
}

QCoro::Task<int> SimplePickListViewModel::DownloadItems()
{
    return SyncService::DownloadLookup0Items();
}

void SimplePickListViewModel::ShowItems(const QString& trimmedSearch)
{
    // Only the text: a number never selects an item by its id.
    const QString needle = TextSearch::Fold(trimmedSearch);
    Show(m_allItems, trimmedSearch, [&](const LookupARow& row) { return TextSearch::Fold(row.Text).contains(needle); });
}

std::optional<QString> SimplePickListViewModel::AnswerAt(int index) const
{
    const LookupARow* row = Items()->At<LookupARow>(index);
    if (!row)
        return std::nullopt;
    return Routes::BackQuery(Routes::IdQueryKey, QStringLiteral("0"))
           + Routes::QueryPair(Routes::KeyKindQueryKey, QString::number(row->Id));
}

void SimplePickListViewModel::OnAnswerFailed(std::exception_ptr error)
{
    Guard([&] { std::rethrow_exception(error); });
}
