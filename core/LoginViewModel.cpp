#include "LoginViewModel.h"

#include "App.h"
#include "Localization.h"
#include "data/AppSettings.h"
#include "data/orm/DatabaseError.h"
#include "platform/services/ConnectivityService.h"
#include "platform/services/CrashReporter.h"
#include "platform/toolkit/DialogService.h"
#include "server/ApiClient.h"
#include "server/ServerEndpoint.h"
#include "server/SessionGeneration.h"
#include "server/SyncService.h"

#include <QPointer>

namespace {

QString Chosen(const QString& primary, const QString& alternate)
{
    return Localization::IsAlternate() ? alternate : primary;
}

// One batch: the settings file is written once, however many values change. `holder` is whose
// rows the store holds (recorded here, as the settings stop naming a previous account); until
// `signedIn` the account is stored but not signed in, and a start in between opens the log-in
// page.
void StoreAccount(const UserAccount& account, const QString& userName, const QString& password,
                  std::optional<qint32> holder, bool signedIn)
{
    AppSettings::Batch batch;
    AppSettings::SetStoreAccountId(holder);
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
    AppSettings::SetLoginRequired(!signedIn);
}

// Signed in once the store holds nothing but this account's rows.
void MarkSignedIn(qint32 accountId)
{
    AppSettings::Batch batch;
    AppSettings::SetStoreAccountId(accountId);
    AppSettings::SetLoginRequired(false);
}

// The store may still hold another account's rows (a sign-out that did not finish): they go,
// as at sign-out (on the writer, however much is stored), before anything of this account is
// downloaded.
QCoro::Task<> ClearOtherAccount()
{
    SessionGeneration::Advance(); // whatever an earlier session still runs writes nothing more
    QCoro::Task<> clearing = SyncService::ClearUserData();
    co_await std::move(clearing);
}

// Never half signed in: whatever was stored of this account goes again (the password too,
// where the credential store allows).
void RollBack()
{
    SessionGeneration::Advance(); // a synchronisation already started writes nothing more
    App::ResetSessionSettings();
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
    bool toldStoreError = false;
    QString failure;
    App::StoreAlertHold storeAlerts; // a store failure that ends the sign-in has the sign-in's alert
    try {
        const std::optional<UserAccount> account = ApiClient::GetRecordSync(userName, password);
        if (!account) {
            dialogs->HideLoading();
            dialogs->Alert(Chosen(NoAccountAlert, NoAccountAlertAlternate), SignInAlertTitle);
            co_return;
        }
        // The same account keeps its rows, unsent ones included; another's go before this one
        // counts as signed in, so that no start shows or uploads them as this account's.
        const std::optional<qint32> holder = AppSettings::StoreHolder(); // before this account's settings replace it
        const bool takeOver = holder != account->Id;
        stored = true;
        StoreAccount(*account, userName, password, takeOver ? holder : account->Id, !takeOver);
        if (takeOver) {
            QCoro::Task<> clearing = ClearOtherAccount();
            co_await std::move(clearing);
            MarkSignedIn(account->Id);
        }
        CrashReporter& reporter = CrashReporter::Instance();
        reporter.SetUserId(AppSettings::UserCode());
        reporter.SetCustomKey(CrashKeyA, AppSettings::UserRoleB());
        reporter.SetCustomKey(CrashKeyB, AppSettings::UserText5());
        SyncAll(); // runs on; the shell does not wait for it
        dialogs->HideLoading();
        App::Instance()->ShowShell();
        if (self)
            emit self->SignedIn();
        co_return;
    } catch (const DatabaseError& error) {
        // The store's own sentence, in the user's language; the file's path is for support.
        CrashReporter::Instance().RecordException(error);
        failure = App::StoreErrorSentence(error);
        toldStoreError = true;
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
        failure = QString::fromUtf8(error.what());
    } catch (...) {
        failure = UnknownFailure;
    }
    // Whatever failed: the indicator goes, one alert tells, nothing escapes.
    if (stored)
        RollBack();
    dialogs->HideLoading();
    storeAlerts.Release(toldStoreError);
    dialogs->Alert(failure, SignInAlertTitle);
}

QCoro::Task<> LoginViewModel::SyncAll()
{
    try {
        co_await SyncService::FullSynchronisation();
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
    }
}
