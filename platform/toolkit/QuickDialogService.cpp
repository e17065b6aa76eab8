/*
 * Implements the process-wide dialog service by calling QML methods on an attached host item
 * (showAlert, showConfirm, showLoading, hideLoading). Each confirm gets a new id and a waiter in
 * m_pending, and the host's confirmAnswered(id, accepted) signal looks the id up and resumes that
 * coroutine. Replacing the host or losing it answers every pending question false.
 */
#include "QuickDialogService.h"

#include "AnswerWaiter.h"

#include <QQmlEngine>

QuickDialogService* QuickDialogService::Instance()
{
    static QuickDialogService* instance = new QuickDialogService; // process-wide
    return instance;
}

QuickDialogService* QuickDialogService::create(QQmlEngine*, QJSEngine*)
{
    // The engine must not delete the singleton that C++ code also reaches through Instance().
    QQmlEngine::setObjectOwnership(Instance(), QQmlEngine::CppOwnership);
    return Instance();
}

void QuickDialogService::attachHost(QQuickItem* host)
{
    if (m_host == host)
        return;
    if (m_host) {
        disconnect(m_host, nullptr, this, nullptr);
        AnswerAll(false); // the old host's questions can no longer be answered
    }
    m_host = host;
    if (!host)
        return;
    connect(host, SIGNAL(confirmAnswered(int,bool)), this, SLOT(onConfirmAnswered(int,bool)));
    connect(host, &QObject::destroyed, this, [this] { AnswerAll(false); });
    // Alerts queued before any host are shown in their order once a host attaches; exchange leaves
    // the queue empty.
    for (const AlertTexts& alert : std::exchange(m_waitingAlerts, {}))
        ShowAlert(alert);
}

void QuickDialogService::Alert(const QString& message, const QString& title, const QString& buttonText)
{
    const AlertTexts alert{message, title, buttonText.isEmpty() ? DefaultButtonText() : buttonText};
    if (m_host)
        ShowAlert(alert);
    else
        m_waitingAlerts.append(alert);
}

void QuickDialogService::ShowAlert(const AlertTexts& alert)
{
    QMetaObject::invokeMethod(m_host, "showAlert", Q_ARG(QVariant, alert.message), Q_ARG(QVariant, alert.title),
                              Q_ARG(QVariant, alert.buttonText));
}

QCoro::Task<bool> QuickDialogService::ConfirmAsync(QString message, QString title, QString accept, QString cancel)
{
    if (!m_host)
        co_return false;
    AnswerWaiter waiter;
    // Ids start at 1 and only grow, so an answer for a request that has already finished finds no
    // waiter.
    const int id = ++m_nextId;
    m_pending.insert(id, &waiter);
    QMetaObject::invokeMethod(m_host, "showConfirm", Q_ARG(QVariant, id), Q_ARG(QVariant, message),
                              Q_ARG(QVariant, title), Q_ARG(QVariant, accept), Q_ARG(QVariant, cancel));
    const bool accepted = co_await waiter.Wait();
    // The entry goes after the await, whether the host answered or AnswerAll did, so the waiter on
    // this frame does not stay in the table.
    m_pending.remove(id);
    co_return accepted;
}

void QuickDialogService::ShowLoading(const QString& text, int maskKind)
{
    if (m_host)
        QMetaObject::invokeMethod(m_host, "showLoading", Q_ARG(QVariant, text), Q_ARG(QVariant, maskKind));
}

void QuickDialogService::HideLoading()
{
    if (m_host)
        QMetaObject::invokeMethod(m_host, "hideLoading");
}

void QuickDialogService::onConfirmAnswered(int requestId, bool accepted)
{
    if (auto* waiter = qobject_cast<AnswerWaiter*>(m_pending.value(requestId)))
        waiter->Answer(accepted);
}

void QuickDialogService::AnswerAll(bool accepted)
{
    const auto pending = m_pending; // answering resumes coroutines that edit the table
    for (QObject* waiter : pending)
        if (auto* w = qobject_cast<AnswerWaiter*>(waiter))
            w->Answer(accepted);
}
