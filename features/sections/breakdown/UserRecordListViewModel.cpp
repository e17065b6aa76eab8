#include "UserRecordListViewModel.h"

#include "SectionTexts.h"
#include "core/Localization.h"
#include "core/Routes.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/Formats.h"
#include "data/LocalDatabase.h"
#include "data/RoleScope.h"
#include "data/TextSearch.h"
#include "platform/toolkit/DialogService.h"
#include "platform/toolkit/Navigation.h"
#include "server/SessionGeneration.h"
#include "server/SyncService.h"

#include <QPointer>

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
    DialogService* dialogs = DialogService::Current();
    dialogs->ShowLoading(Localization::Current()->LoadingText + Localization::LoadingSuffix, DialogService::DarkMask);
    LoadAsync(false);
    SetTitle(SectionTexts::BreakdownTitle);
    dialogs->HideLoading();
}

void UserRecordListViewModel::SetSearchText(const QString& value)
{
    SetProperty(m_searchText, value, nullptr, [&] { Filter(); });
}

void UserRecordListViewModel::RefreshCommand(const QVariant&)
{
    // The load records its own errors; the indicator stops once the load waits.
    LoadAsync(true);
    SetIsBusy(false);
}

void UserRecordListViewModel::OpenItemCommand(const QVariant& index)
{
    bool ok = false;
    const int at = index.toInt(&ok);
    const AmountBreakdownRow* row = ok ? m_items->At<AmountBreakdownRow>(at) : nullptr;
    if (row)
        Detach(OpenItemAsync(*row));
}

void UserRecordListViewModel::LoadAsync(bool force)
{
    Detach(Load(force));
}

QCoro::Task<> UserRecordListViewModel::OpenItemAsync(AmountBreakdownRow row)
{
    co_await Navigation::Current()->GoToAsync(
        Routes::RouteQuery(Routes::UserRecordDetailRoute, Routes::IdQueryKey, QString::number(row.LocalId)));
}

QCoro::Task<> UserRecordListViewModel::Load(bool force)
{
    QPointer<UserRecordListViewModel> self(this);
    const quint64 session = SessionGeneration::Current();
    const Scope scope = CurrentScope();
    auto query = [&] { return SyncService::Database().GetBreakdownRows(scope.level1Id, scope.level2Id, scope.userId, QString()); };
    SetAllRows(query());
    if (force || m_allRows.isEmpty()) {
        co_await SyncService::DownloadBreakdownRows(); // a failure records itself; the stored rows stay
        if (!self || !SessionGeneration::IsCurrent(session))
            co_return;
        SetAllRows(query());
    }
    // The search text is not applied again: after a load every row shows.
    if (!m_allRows.isEmpty())
        m_items->SetRows(m_allRows);
    const std::optional<QDateTime> savedAt = SyncService::Database().GetLatestBreakdownSavedAt();
    SetProperty(m_updateCaption,
                savedAt ? SharedTexts::UpdateCaptionPrefix + Formats::FormatDateTime(*savedAt) : NoDateCaption,
                "UpdateCaption");
}

void UserRecordListViewModel::SetAllRows(QList<AmountBreakdownRow> rows)
{
    m_allRows = std::move(rows);
    m_folded.Reset(m_allRows, [](const AmountBreakdownRow& row) { return row.Text5; });
}

void UserRecordListViewModel::Filter()
{
    m_items->SetRows(m_folded.Filter(m_allRows, m_searchText));
}
