#include "RecordTabsViewModel.h"

#include "core/Localization.h"
#include "core/Routes.h"
#include "core/SharedTexts.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/TextSearch.h"
#include "data/Ticks.h"
#include "platform/toolkit/DialogService.h"
#include "platform/toolkit/Navigation.h"
#include "server/StoreThreads.h"
#include "server/SyncService.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>

RecordTabsViewModel::RecordTabsViewModel(QObject* parent)
    : BaseViewModel(parent)
{
    SetTitle(Localization::Current()->RecordTabsTitle);
    for (Tab* tab : {&m_kindOne, &m_kindTwo, &m_other})
        tab->items = new RowListModel(this);
    m_kindOne.kind = 1;
    m_kindTwo.kind = 2;
    SetUpdateCaption(CaptionFor(std::nullopt));
    Detach(LoadCaptionAsync());
    // The marking runs on the store's writer; the rows it moves show from the next load, which
    // it starts itself when the page may already have loaded.
    Detach([](QPointer<RecordTabsViewModel> self) -> QCoro::Task<> {
        QCoro::Task<int> marking = self->MarkRecordsWithEntries();
        const int marked = co_await std::move(marking);
        if (marked > 0 && self)
            Detach(self->LoadAsync());
    }(this));
}

QCoro::Task<> RecordTabsViewModel::LoadCaptionAsync()
{
    auto reading = m_captionLoad.Read<std::optional<QDateTime>>([](LocalDatabase& db) -> std::optional<QDateTime> {
            const std::optional<RecordRow> latest = db.GetLatestUploadedRecord();
            return latest ? latest->UploadedAt : std::nullopt;
        });
    const std::optional<std::optional<QDateTime>> uploadedAt =
        co_await std::move(reading);
    // An upload that ended meanwhile has set the newer caption.
    if (uploadedAt && m_updateCaption == NeverSyncedCaption)
        SetUpdateCaption(CaptionFor(*uploadedAt));
}

RecordTabsViewModel::~RecordTabsViewModel() = default;

QString RecordTabsViewModel::CaptionFor(const std::optional<QDateTime>& exchangedAt)
{
    if (!exchangedAt || !exchangedAt->isValid())
        return NeverSyncedCaption;
    return SharedTexts::RecordTabsCaptionPrefix + Formats::FormatDateTime(*exchangedAt);
}

void RecordTabsViewModel::SetKindOneSearchText(const QString& value)
{
    SetSearchText(m_kindOne, value);
}

void RecordTabsViewModel::SetKindTwoSearchText(const QString& value)
{
    SetSearchText(m_kindTwo, value);
}

void RecordTabsViewModel::SetOtherSearchText(const QString& value)
{
    SetSearchText(m_other, value);
}

void RecordTabsViewModel::SetSearchText(Tab& tab, const QString& value)
{
    // Store, search, then one announcement of every property: the pages read all again.
    Guard([&] {
        SetProperty(tab.searchText, value, nullptr, [&] {
            tab.searchEdits.Count();
            ApplySearch(tab);
        });
    });
}

void RecordTabsViewModel::ApplySearch(Tab& tab)
{
    const QString text = tab.searchText.trimmed();
    if (text.isEmpty()) {
        tab.items->SetRows(tab.allRows);
        return;
    }
    // Folded once per load, on the first search that needs them.
    if (tab.foldedTexts.size() != tab.allRows.size()) {
        tab.foldedTexts.clear();
        tab.foldedTexts.reserve(tab.allRows.size());
        for (const RecordRow& row : std::as_const(tab.allRows))
            tab.foldedTexts.append(TextSearch::Fold(row.TextA));
    }
    const QString needle = TextSearch::Fold(text);
    QList<RecordRow> found;
    for (qsizetype i = 0; i < tab.allRows.size(); ++i) {
        const RecordRow& row = tab.allRows.at(i);
        if ((tab.kind == 0 || row.ChoiceA == tab.kind) && tab.foldedTexts.at(i).contains(needle))
            found.append(row);
    }
    tab.items->SetRows(std::move(found));
}

void RecordTabsViewModel::Fill(Tab& tab, QList<RecordRow> rows, quint64 stamp)
{
    QList<RecordRow> old = std::exchange(tab.allRows, std::move(rows));
    QList<QString> oldFolded = std::exchange(tab.foldedTexts, {});
    if (tab.searchEdits.Since(stamp))
        ApplySearch(tab);
    else
        tab.items->SetRows(tab.allRows);
    // The list view has let go of the old rows; freeing them all would hold the UI thread.
    StoreReader().Release(std::move(old));
    StoreReader().Release(std::move(oldFolded));
}

RecordTabsViewModel::Stamps RecordTabsViewModel::SearchStamps() const
{
    return {m_kindOne.searchEdits.Stamp(), m_kindTwo.searchEdits.Stamp(), m_other.searchEdits.Stamp()};
}

QCoro::Task<> RecordTabsViewModel::LoadAsync()
{
    return Load(SearchStamps());
}

QCoro::Task<> RecordTabsViewModel::Load(Stamps stamps)
{
    QPointer<RecordTabsViewModel> self(this);
    const quint64 begun = ++m_loadsBegun;
    const std::array<qsizetype, 3> sizes{m_kindOne.allRows.size(), m_kindTwo.allRows.size(), m_other.allRows.size()};
    auto reading = m_load.Read<TabRows>([sizes](LocalDatabase& db) {
        TabRows read;
        try {
            read.lists = db.GetUserRecordLists(sizes);
        } catch (...) {
            read.error = std::current_exception();
        }
        return read;
    });
    std::optional<TabRows> rows = co_await std::move(reading);
    if (!self)
        co_return;
    // An overtaken load leaves the flag to the newer one.
    if (!m_load.IsLoading())
        SetIsBusy(false);
    if (!rows)
        co_return;
    // A failing store has already told the user (its error hook): the first list is left
    // empty, the others stay as they were.
    if (rows->error) {
        Fill(m_kindOne, {}, stamps[0]);
        RecordFailure(rows->error);
        co_return;
    }
    // A row removed while this load ran may have been read before it went.
    if (!m_removedWhileLoading.isEmpty()) {
        rows->lists.other.removeIf([&](const RecordRow& row) { return m_removedWhileLoading.value(row.RowId) >= begun; });
        m_removedWhileLoading.removeIf([begun](QHash<qint32, quint64>::iterator it) { return it.value() <= begun; });
    }
    Fill(m_kindOne, std::move(rows->lists.kindOne), stamps[0]);
    Fill(m_kindTwo, std::move(rows->lists.kindTwo), stamps[1]);
    Fill(m_other, std::move(rows->lists.other), stamps[2]);
}

void RecordTabsViewModel::OnAppearing()
{
    // The tabs' refresh views run the refresh command when the flag turns on.
    SetIsBusy(true);
}

void RecordTabsViewModel::RefreshCommand(const QVariant&)
{
    // Each of the three tabs' refresh views asks when the busy flag turns on: one load serves
    // them all.
    if (m_loadQueued)
        return;
    m_loadQueued = true;
    // A search typed from here on is one typed while the load runs.
    m_queuedStamps = SearchStamps();
    QTimer::singleShot(0, this, [this] {
        m_loadQueued = false;
        Detach(Load(m_queuedStamps));
    });
}

void RecordTabsViewModel::NewRecordCommand(const QVariant&)
{
    Detach(Navigation::Current()->GoToAsync(Routes::RouteQuery(Routes::NewRecordRoute, Routes::IdQueryKey, QStringLiteral("0"))));
}

void RecordTabsViewModel::OpenPeriodListCommand(const QVariant&)
{
    Detach(Navigation::Current()->GoToAsync(Routes::RouteQuery(Routes::RecordListRoute, Routes::IdQueryKey, QStringLiteral("0"))));
}

void RecordTabsViewModel::UploadCommand(const QVariant&)
{
    Detach(UploadPendingAsync());
}

void RecordTabsViewModel::OpenDetailCommand(const QVariant& rowId)
{
    if (const std::optional<RecordRow> row = FindRow(rowId))
        Detach(OpenRecord(*row, Routes::RecordDetailRoute));
}

void RecordTabsViewModel::OpenEditCommand(const QVariant& rowId)
{
    if (const std::optional<RecordRow> row = FindRow(rowId))
        Detach(OpenRecord(*row, Routes::RecordEditRoute));
}

void RecordTabsViewModel::RemoveCommand(const QVariant& rowId)
{
    bool ok = false;
    const qint32 id = rowId.toInt(&ok);
    if (!ok)
        return;
    for (const RecordRow& row : std::as_const(m_other.allRows)) {
        if (row.RowId == id) {
            const RecordRow found = row;
            Guard([&] { RemoveRecord(found); });
            return;
        }
    }
}

std::optional<RecordRow> RecordTabsViewModel::FindRow(const QVariant& rowId) const
{
    bool ok = false;
    const qint32 id = rowId.toInt(&ok);
    if (!ok)
        return std::nullopt;
    for (const Tab* tab : {&m_kindOne, &m_kindTwo, &m_other}) {
        for (const RecordRow& row : tab->allRows) {
            if (row.RowId == id)
                return row;
        }
    }
    return std::nullopt;
}

QCoro::Task<> RecordTabsViewModel::OpenRecord(RecordRow row, QString route)
{
    // A row the server has not numbered is opened by its local number.
    const bool byNumber = Record::IsServerNumber(row.Number);
    const QString key = byNumber ? row.Number : QString::number(row.LocalNumber);
    return Navigation::Current()->GoToAsync(Routes::RouteQuery(route, Routes::IdQueryKey, key)
                + Routes::QueryPair(Routes::KeyKindQueryKey, byNumber ? Routes::ByNumberTextKind : Routes::ByLocalNumberKind));
}

void RecordTabsViewModel::RemoveRecord(const RecordRow& row)
{
    // The list's copy may be older than a save that made the row pending: the statement that
    // deletes decides on the stored row.
    LocalDatabase& store = SyncService::Database();
    if (store.DeleteUploadedRecord(row.RowId) == 0) {
        if (const std::optional<RecordRow> stored = store.GetRecordByRowId(row.RowId)) {
            DialogService::Current()->Alert(RemoveRefusedMessage, SharedTexts::ConfirmationTitle);
            ShowStored(*stored);
            return;
        }
        // Gone from the store already: it leaves the list as a removed row does.
    }
    if (m_load.IsLoading())
        m_removedWhileLoading.insert(row.RowId, m_loadsBegun);
    const auto isRow = [&](const RecordRow& other) { return other.RowId == row.RowId; };
    m_other.allRows.removeIf(isRow);
    m_other.foldedTexts.clear();
    for (int i = 0; i < m_other.items->Count(); ++i) {
        if (const RecordRow* shown = m_other.items->At<RecordRow>(i); shown && isRow(*shown)) {
            m_other.items->RemoveAt(i);
            break;
        }
    }
}

void RecordTabsViewModel::ShowStored(const RecordRow& stored)
{
    const qsizetype at = std::find_if(m_other.allRows.cbegin(), m_other.allRows.cend(),
                                      [&](const RecordRow& row) { return row.RowId == stored.RowId; })
                         - m_other.allRows.cbegin();
    // Dated since, it belongs to another tab: the lists are read again.
    if (stored.RecordDate2 || at == m_other.allRows.size()) {
        Detach(LoadAsync());
        return;
    }
    m_other.allRows[at] = stored;
    if (m_other.foldedTexts.size() == m_other.allRows.size())
        m_other.foldedTexts[at] = TextSearch::Fold(stored.TextA);
    for (int i = 0; i < m_other.items->Count(); ++i) {
        if (m_other.items->At<RecordRow>(i)->RowId == stored.RowId) {
            m_other.items->Replace(i, stored);
            break;
        }
    }
}

QCoro::Task<int> RecordTabsViewModel::MarkRecordsWithEntries()
{
    const QString path = SyncService::Database().Path();
    const QDateTime now = Clock::Now();
    QFuture<int> marking = StoreWriter().Run<int>(path, [now](LocalDatabase& database) {
        return database.MarkRecordsWithEntries(SharedTexts::MarkingLookup5ItemName, now);
    });
    co_return co_await marking;
}
