#include "LoginViewModel.h"

#include "App.h"
#include "Localization.h"
#include "data/AppSettings.h"
#include "platform/services/ConnectivityService.h"
#include "platform/services/CrashReporter.h"
#include "platform/toolkit/DialogService.h"
#include "server/ApiClient.h"
#include "server/ServerEndpoint.h"
#include "server/SyncService.h"

#include <QPointer>

namespace {

QString Chosen(const QString& primary, const QString& alternate)
{
    return Localization::IsAlternate() ? alternate : primary;
}

void StoreAccount(const UserAccount& account, const QString& userName, const QString& password)
{
    ApiClient::SetSignedInUserName(userName); // later calls sign with it
    AppSettings::SetUserId(account.Id);
    AppSettings::SetUserCode(account.Code);
    AppSettings::SetUserText1(account.Text1);
    AppSettings::SetPassword(password);
    AppSettings::SetUserText2(account.Text2);
    AppSettings::SetUserText3(account.Text3);
    AppSettings::SetUserText4(account.Text4);
    AppSettings::SetUserText5(account.Text5);
    AppSettings::SetUserLevel2Id(account.Level2Id);
    AppSettings::SetUserText6(account.Text6);
    AppSettings::SetUserLevel1Id(account.Level1Id);
    AppSettings::SetUserText7(account.Text7);
    AppSettings::SetLoginRequired(false);
}

} // namespace

LoginViewModel::LoginViewModel(QObject* parent)
    : BaseViewModel(parent)
{
}

void LoginViewModel::LogInCommand(const QVariant&)
{
    [](QPointer<LoginViewModel> self) -> QCoro::Task<> {
        if (self)
            co_await self->LogIn();
    }(this);
}

QCoro::Task<> LoginViewModel::LogIn()
{
    QPointer<LoginViewModel> self(this);
    const QString userName = m_userName.trimmed();
    const QString password = m_password.trimmed();
    if (userName.isEmpty() || password.isEmpty())
        co_return;

    DialogService* dialogs = DialogService::Current();
    ConnectivityService* connectivity = ConnectivityService::Current();
    if (!connectivity->IsConnected()) {
        CrashReporter::Instance().RecordException(NoConnectionAlert);
        dialogs->Alert(Chosen(NoConnectionAlert, NoConnectionAlertAlternate), SignInAlertTitle);
        co_return;
    }

    dialogs->ShowLoading(Localization::Current()->LoadingText + Localization::LoadingSuffix, DialogService::DarkMask);
    const bool reachable = co_await connectivity->IsRemoteReachable(ServerEndpoint::Host(), ServerEndpoint::Port(),
                                                                    ReachabilityTimeoutMs);
    if (!reachable) {
        dialogs->HideLoading();
        dialogs->Alert(Chosen(UnreachableAlert, UnreachableAlertAlternate), SignInAlertTitle);
        co_return;
    }

    bool stored = false;
    try {
        const std::optional<UserAccount> account = ApiClient::GetRecordSync(userName, password);
        if (!account) {
            dialogs->HideLoading();
            dialogs->Alert(Chosen(NoAccountAlert, NoAccountAlertAlternate), SignInAlertTitle);
            co_return;
        }
        stored = true;
        StoreAccount(*account, userName, password);
        CrashReporter& reporter = CrashReporter::Instance();
        reporter.SetUserId(AppSettings::UserCode());
        reporter.SetCustomKey(CrashKeyA, AppSettings::UserRoleB());
        reporter.SetCustomKey(CrashKeyB, AppSettings::UserText5());
        SyncAll(); // runs on; the shell does not wait for it
        dialogs->HideLoading();
        App::Instance()->ShowShell();
        if (self)
            emit self->SignedIn();
    } catch (const std::exception& error) {
        // Never half signed in: whatever was stored of this account goes again.
        if (stored)
            AppSettings::ResetSession();
        CrashReporter::Instance().RecordException(error);
        dialogs->HideLoading();
        dialogs->Alert(QString::fromUtf8(error.what()), SignInAlertTitle);
    }
}

QCoro::Task<> LoginViewModel::SyncAll()
{
    try {
        co_await SyncService::FullSynchronisation();
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
    }
}
