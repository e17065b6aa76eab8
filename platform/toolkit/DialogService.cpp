/*
 * Holds the process-wide choice of dialog facility and the recording test double. Current returns
 * what SetCurrent installed, or QuickDialogService's instance when nothing is installed. The
 * double appends one Call per request in call order and tracks whether loading is showing.
 */
#include "DialogService.h"

#include "QuickDialogService.h"

namespace {
DialogService* g_installedDialogs = nullptr;
}

QString DialogService::DefaultButtonText()
{
    return QStringLiteral("OK");
}

DialogService* DialogService::Current()
{
    return g_installedDialogs ? g_installedDialogs : QuickDialogService::Instance();
}

void DialogService::SetCurrent(DialogService* service)
{
    g_installedDialogs = service;
}

void RecordingDialogService::Alert(const QString& message, const QString& title, const QString& buttonText)
{
    // An empty button text is recorded as "OK", the text the user would see.
    calls.append({Kind::Alert, message, title, buttonText.isEmpty() ? DefaultButtonText() : buttonText, {}, 0});
}

QCoro::Task<bool> RecordingDialogService::ConfirmAsync(QString message, QString title, QString accept, QString cancel)
{
    calls.append({Kind::Confirm, message, title, accept, cancel, 0});
    // Answers are consumed front first: with answers [false] and defaultAnswer true, the first
    // question answers false and every later one true.
    co_return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}

void RecordingDialogService::ShowLoading(const QString& text, int maskKind)
{
    calls.append({Kind::ShowLoading, text, {}, {}, {}, maskKind});
    // Only the last ShowLoading or HideLoading call decides this flag; calls are not counted.
    loadingVisible = true;
}

void RecordingDialogService::HideLoading()
{
    calls.append({Kind::HideLoading, {}, {}, {}, {}, 0});
    loadingVisible = false;
}

QList<RecordingDialogService::Call> RecordingDialogService::CallsOf(Kind kind) const
{
    QList<Call> found;
    for (const Call& call : calls)
        if (call.kind == kind)
            found.append(call);
    return found;
}
