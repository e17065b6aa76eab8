#include "UserRecordListViewModel.h"

#include "SectionTexts.h"
#include "core/LoadingCover.h"
#include "core/Localization.h"
#include "core/Routes.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/RoleScope.h"
#include "data/TextSearch.h"
#include "platform/toolkit/Navigation.h"
#include "server/SessionGeneration.h"
#include "server/SyncService.h"

#include <QPointer>
#include <QScopeGuard>

UserRecordListViewModel::Scope UserRecordListViewModel::CurrentScope()
{
    auto scoped = [](qint32 id, Scope scope) { return id == 0 ? Scope{} : scope; };
    switch (RoleScope::ListScopeOf(AppSettings::UserRoleB())) {
    case RoleScope::ListScope::All:
        return {0, 0, 0};
    case RoleScope::ListScope::Level1:
        return scoped(AppSettings::UserLevel1Id(), {AppSettings::UserLevel1Id(), 0, 0});
    case RoleScope::ListScope::Level2:
        return scoped(AppSettings::UserLevel2Id(), {0, AppSettings::UserLevel2Id(), 0});
    case RoleScope::ListScope::Own:
        return scoped(AppSettings::UserId(), {0, 0, AppSettings::UserId()});
    case RoleScope::ListScope::None:
        break;
    }
    return {};
}

UserRecordListViewModel::UserRecordListViewModel(QObject* parent)
    : BaseViewModel(parent)
    , m_items(new RowListModel(this))
{
    // The indicator covers only the load's local steps; a download goes on behind the list.
    LoadAsync(false, true);
    SetTitle(SectionTexts::BreakdownTitle);
}

void UserRecordListViewModel::SetSearchText(const QString& value)
{
    SetProperty(m_searchText, value, nullptr, [&] {
        m_searchEdits.Count();
        Filter();
    });
}

void UserRecordListViewModel::RefreshCommand(const QVariant&)
{
    // The load records its own errors; the indicator stops once the load waits.
    LoadAsync(true);
}

void UserRecordListViewModel::OpenItemCommand(const QVariant& index)
{
    bool ok = false;
    const int at = index.toInt(&ok);
    const AmountBreakdownRow* row = ok ? m_items->At<AmountBreakdownRow>(at) : nullptr;
    if (row)
        Detach(OpenItemAsync(*row));
}

void UserRecordListViewModel::LoadAsync(bool force, bool covered)
{
    Detach(Load(force, covered));
}

QCoro::Task<> UserRecordListViewModel::OpenItemAsync(AmountBreakdownRow row)
{
    co_await Navigation::Current()->GoToAsync(
        Routes::RouteQuery(Routes::UserRecordDetailRoute, Routes::IdQueryKey, QString::number(row.LocalId)));
}

// The scoped rows with their folded item names, and when the rows were last stored.
struct UserRecordListViewModel::Stored
{
    QList<AmountBreakdownRow> rows;
    TextSearch::FoldedTexts folded;
    std::optional<QDateTime> savedAt;
};

QCoro::Task<std::optional<UserRecordListViewModel::Stored>> UserRecordListViewModel::ReadStored()
{
    const Scope scope = CurrentScope();
    auto reading = m_load.Read<Stored>([scope](LocalDatabase& db) {
        Stored stored;
        stored.rows = db.GetBreakdownRows(scope.level1Id, scope.level2Id, scope.userId, QString());
        stored.folded.Reset(stored.rows, [](const AmountBreakdownRow& row) { return row.Text5; });
        stored.savedAt = db.GetLatestBreakdownSavedAt();
        return stored;
    });
    co_return co_await std::move(reading);
}

QCoro::Task<> UserRecordListViewModel::Load(bool force, bool covered)
{
    QPointer<UserRecordListViewModel> self(this);
    std::optional<LoadingCover> cover;
    if (covered)
        cover.emplace(Localization::Current()->LoadingText + Localization::LoadingSuffix);
    // The pull's indicator and the cover end with the local steps, however the load ends.
    auto endLocalSteps = [&] {
        if (cover)
            cover->End();
        if (self)
            self->SetIsBusy(false);
    };
    auto atEnd = qScopeGuard(endLocalSteps);
    const quint64 session = SessionGeneration::Current();
    const quint64 searchStamp = m_searchEdits.Stamp();
    std::optional<Stored> stored = co_await ReadStored();
    if (!stored)
        co_return;
    Keep(*stored);
    if (force || m_allRows.isEmpty()) {
        atEnd.dismiss();
        endLocalSteps();
        co_await SyncService::DownloadBreakdownRows(); // a failure records itself; the stored rows stay
        if (!self || !SessionGeneration::IsCurrent(session))
            co_return;
        stored = co_await ReadStored();
        if (!stored)
            co_return;
        Keep(*stored);
    }
    // After a load every row shows, unless the user typed a search while it ran.
    if (m_searchEdits.Since(searchStamp))
        Filter();
    else if (!m_allRows.isEmpty())
        m_items->SetRows(m_allRows);
    SetProperty(m_updateCaption,
                stored->savedAt ? SharedTexts::UpdateCaptionPrefix + Formats::FormatDateTime(*stored->savedAt) : NoDateCaption,
                "UpdateCaption");
}

void UserRecordListViewModel::Keep(Stored& stored)
{
    m_allRows = std::move(stored.rows);
    m_folded = std::move(stored.folded);
}

void UserRecordListViewModel::Filter()
{
    // The matches share the loaded rows: a keystroke copies none.
    m_items->SetRows(m_allRows, m_folded.Matches(m_searchText));
}
