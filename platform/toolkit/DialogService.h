#pragma once

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

// The dialog facility: alerts, accept-or-cancel questions and a loading indicator whose mask
// blocks input. View models reach it through Current(); tests install RecordingDialogService.
class DialogService
{
public:
    // How the loading indicator covers the window. Every mask but NoMask blocks input.
    enum MaskKind { DarkMask = 0, ClearMask = 1, GradientMask = 2, NoMask = 3 };

    virtual ~DialogService() = default;

    // Shows an alert with exactly the given texts; an empty button text means "OK". The
    // caller does not wait for it to be dismissed.
    virtual void Alert(const QString& message, const QString& title = {}, const QString& buttonText = {}) = 0;
    // Answers true when the user accepts, false when they cancel (or no window can ask).
    virtual QCoro::Task<bool> ConfirmAsync(QString message, QString title, QString accept, QString cancel) = 0;
    virtual void ShowLoading(const QString& text, int maskKind = DarkMask) = 0;
    virtual void HideLoading() = 0;

    static QString DefaultButtonText();

    // The installed facility; the Qt Quick one (QuickDialogService) unless a test installed
    // another. SetCurrent does not take ownership; nullptr restores the Qt Quick one.
    static DialogService* Current();
    static void SetCurrent(DialogService* service);
};

// Test double: records every call in order; questions answer from `answers`, front first,
// then `defaultAnswer`.
class RecordingDialogService : public DialogService
{
public:
    enum class Kind { Alert, Confirm, ShowLoading, HideLoading };
    struct Call
    {
        Kind kind;
        QString message; // the loading text for ShowLoading
        QString title;
        QString accept;  // the button text for Alert
        QString cancel;
        int maskKind = 0;
    };

    void Alert(const QString& message, const QString& title = {}, const QString& buttonText = {}) override;
    QCoro::Task<bool> ConfirmAsync(QString message, QString title, QString accept, QString cancel) override;
    void ShowLoading(const QString& text, int maskKind = DarkMask) override;
    void HideLoading() override;

    QList<Call> CallsOf(Kind kind) const;

    QList<Call> calls;
    QList<bool> answers;
    bool defaultAnswer = true;
    bool loadingVisible = false;
};
