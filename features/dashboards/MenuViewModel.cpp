/*
 * Backs the menu page. The constructor sets the title and turns on the full menu when the stored
 * user role, folded by RoleScope, allows it. Each command builds its page's route with an id query
 * of 0 and starts the navigation without waiting for it.
 */
#include "MenuViewModel.h"

#include "core/Localization.h"
#include "core/Routes.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/RoleScope.h"
#include "platform/toolkit/Navigation.h"

MenuViewModel::MenuViewModel(QObject* parent)
    : BaseViewModel(parent)
{
    SetTitle(Localization::Current()->MenuTitle);
    // HasFullMenu starts false, so a role without the full menu simply leaves it false.
    if (RoleScope::HasFullMenu(RoleScope::FoldRole(AppSettings::UserRole())))
        SetHasFullMenu(true);
}

QString MenuViewModel::AmountDashboardCaption()
{
    return SharedTexts::AmountDashboardTitle;
}

void MenuViewModel::Open(const QString& route)
{
    // Nothing is written after the navigation, so the view model need not outlive it.
    Detach([](QString text) -> QCoro::Task<> {
        // The route text is a by-value coroutine parameter, so the frame keeps its own copy while
        // the navigation is pending.
        co_await Navigation::Current()->GoToAsync(text);
    }(Routes::RouteQuery(route, Routes::IdQueryKey, QStringLiteral("0"))));
}

void MenuViewModel::OpenAmountDashboardCommand(const QVariant&)
{
    Open(Routes::AmountDashboardRoute);
}

void MenuViewModel::OpenCountDashboardCommand(const QVariant&)
{
    Open(Routes::CountDashboardRoute);
}

void MenuViewModel::OpenSectionedChartsCommand(const QVariant&)
{
    Open(Routes::SectionedChartsRoute);
}

void MenuViewModel::OpenUserRecordListCommand(const QVariant&)
{
    Open(Routes::UserRecordListRoute);
}
