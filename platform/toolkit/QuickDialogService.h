#pragma once

#include "DialogService.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

// The dialog facility drawn by a DialogHost.qml placed over the window's content. The host
// attaches itself when created (Dialogs.attachHost). An alert asked before a host exists (a
// failure found while the first page loads) shows once one attaches; without a host the
// loading indicator is dropped and questions answer false.
class QuickDialogService : public QObject, public DialogService
{
    Q_OBJECT
    QML_NAMED_ELEMENT(Dialogs)
    QML_SINGLETON

public:
    static QuickDialogService* Instance();
    static QuickDialogService* create(QQmlEngine*, QJSEngine*);

    void Alert(const QString& message, const QString& title = {}, const QString& buttonText = {}) override;
    QCoro::Task<bool> ConfirmAsync(QString message, QString title, QString accept, QString cancel) override;
    void ShowLoading(const QString& text, int maskKind = DarkMask) override;
    void HideLoading() override;

    QQuickItem* Host() const { return m_host; }
    Q_INVOKABLE void attachHost(QQuickItem* host);

private slots:
    void onConfirmAnswered(int requestId, bool accepted);

private:
    QuickDialogService() = default;
    void AnswerAll(bool accepted);

    QPointer<QQuickItem> m_host;
    struct AlertTexts
    {
        QString message, title, buttonText;
    };
    void ShowAlert(const AlertTexts& alert);

    QList<AlertTexts> m_waitingAlerts; // asked before the first host
    QHash<int, QObject*> m_pending; // request id → its waiter
    int m_nextId = 0;
};
