/*
 * Runs the account page's commands as detached coroutines. Sign-out first counts unsent records
 * and entries on the store reader, asks for confirmation only when either count is above zero,
 * then hands off to App::SignOut. The full re-download and the store tidying are static: each
 * shows a dark loading mask, records exceptions with the crash reporter and hides the mask
 * afterwards. Pick switches every text between the primary and the alternate language.
 */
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

// Returns a reference to one of its arguments, so the strings passed must outlive its use; every
// call here passes named static texts.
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
    Detach(LocalStoreAsync());
}

QCoro::Task<> AccountViewModel::SignOutAsync()
{
    // Unsent work is lost with the store: the user decides, knowing how much.
    using Counts = std::pair<qint64, qint64>;
    // GCC 12 mishandles temporaries inside a co_await expression: the load starts first.
    auto counting = m_pending.Read<Counts>([](LocalDatabase& db) {
        return Counts{db.CountPendingRecords(), db.CountPendingEntries()};
    });
    const std::optional<Counts> pending = co_await std::move(counting);
    // No answer means the count was overtaken, failed or outlived the page, so nothing is asked.
    if (!pending)
        co_return;
    const auto [records, entries] = *pending;
    if (records > 0 || entries > 0) {
        // For example, 3 records and 0 entries fill %1 with 3 and %2 with 0; the question is still
        // asked because one count is above zero.
        const QString question = Pick(PendingQuestion, PendingQuestionAlternate).arg(records).arg(entries);
        const bool confirmed = co_await DialogService::Current()->ConfirmAsync(
            question, Pick(SharedTexts::ConfirmationTitle, ConfirmationTitleAlternate), Localization::Current()->AccountButtonText,
            Pick(CancelText, CancelTextAlternate));
        if (!confirmed)
            co_return;
    }
    // Without an App instance, a confirmed sign-out does nothing.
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
    // The dialog service is fetched again after the wait, and the mask is hidden only when one
    // exists.
    if (DialogService* current = DialogService::Current())
        current->HideLoading();
}

QCoro::Task<> AccountViewModel::LocalStoreAsync()
{
    DialogService::Current()->ShowLoading(
        Pick(LocalStoreLoadingText, LocalStoreLoadingTextAlternate) + Localization::LoadingSuffix, DialogService::DarkMask);
    try {
        // Run needs a result type; the 0 is awaited but never read.
        QFuture<int> tidied = StoreWriter().Run<int>(SyncService::Database().Path(), [](LocalDatabase& db) {
            db.Optimize();
            return 0;
        });
        co_await tidied;
    } catch (const std::exception& error) {
        CrashReporter::Instance().RecordException(error);
    }
    if (DialogService* dialogs = DialogService::Current())
        dialogs->HideLoading();
}
