#include "AccountViewModel.h"

#include "core/App.h"
#include "core/Localization.h"
#include "core/SharedTexts.h"
#include "data/AppSettings.h"
#include "data/LocalDatabase.h"
#include "platform/services/CrashReporter.h"
#include "platform/toolkit/DialogService.h"
#include "server/SyncService.h"

namespace {

const QString& Pick(const QString& primary, const QString& alternate)
{
    return Localization::IsAlternate() ? alternate : primary;
}

} // namespace

AccountViewModel::AccountViewModel(QObject* parent)
    : BaseViewModel(parent)
    , m_userName(AppSettings::UserText2())
    , m_userCode(AppSettings::UserCode())
    , m_email(AppSettings::UserText1())
    , m_role(AppSettings::UserRoleB())
    , m_level1Name(AppSettings::UserText4())
    , m_level2Name(AppSettings::UserText5())
{
    SetTitle(Localization::Current()->AccountTitle);
}

void AccountViewModel::SignOutCommand(const QVariant&)
{
    Detach(SignOutAsync());
}

void AccountViewModel::FullRefreshCommand(const QVariant&)
{
    Detach(FullRefreshAsync());
}

void AccountViewModel::LocalStoreCommand(const QVariant&)
{
    Guard(&LocalStoreAction);
}

QCoro::Task<> AccountViewModel::SignOutAsync()
{
    // Unsent work is lost with the store: the user decides, knowing how much.
    LocalDatabase& db = SyncService::Database();
    const qint64 records = db.CountPendingRecords();
    const qint64 entries = db.CountPendingEntries();
    if (records > 0 || entries > 0) {
        const QString question = Pick(PendingQuestion, PendingQuestionAlternate).arg(records).arg(entries);
        const bool confirmed = co_await DialogService::Current()->ConfirmAsync(
            question, Pick(SharedTexts::ConfirmationTitle, ConfirmationTitleAlternate), Localization::Current()->AccountButtonText,
            Pick(CancelText, CancelTextAlternate));
        if (!confirmed)
            co_return;
    }
    if (App* app = App::Instance())
        co_await app->SignOut();
}

QCoro::Task<> AccountViewModel::FullRefreshAsync()
{
    DialogService* dialogs = DialogService::Current();
    dialogs->ShowLoading(Pick(RedownloadLoadingText, RedownloadLoadingTextAlternate) + Localization::LoadingSuffix,
                         DialogService::DarkMask);
    try {
        co_await SyncService::FullRedownload();
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error); // a failed table reset ends the run here
    } catch (...) {
        CrashReporter::Instance().RecordException(QStringLiteral("re-download: unknown error"));
    }
    if (DialogService* current = DialogService::Current())
        current->HideLoading();
}

void AccountViewModel::LocalStoreAction()
{
    DialogService* dialogs = DialogService::Current();
    dialogs->ShowLoading(Pick(LocalStoreLoadingText, LocalStoreLoadingTextAlternate) + Localization::LoadingSuffix,
                         DialogService::DarkMask);
    try {
        SyncService::Database().Optimize();
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
    }
    dialogs->HideLoading();
}
