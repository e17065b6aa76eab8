/*
 * Chooses the installed popup facility and implements the Qt Quick one and a test recorder. The Qt
 * Quick service creates the popup in its host's QML engine, parented to the window's content item,
 * opens it, and suspends on an AnswerWaiter until answered(bool) or the popup's destruction
 * resumes it.
 */
#include "PopupService.h"

#include "AnswerWaiter.h"
#include "Navigation.h"
#include "QuickDialogService.h"

#include <QLoggingCategory>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcPopups, "fc.toolkit.popups")

namespace {
PopupService* g_installedPopups = nullptr;
}

PopupService* PopupService::Current()
{
    // A null installed pointer falls back to the process-wide Qt Quick service, so
    // SetCurrent(nullptr) restores it.
    return g_installedPopups ? g_installedPopups : QuickPopupService::Instance();
}

void PopupService::SetCurrent(PopupService* service)
{
    g_installedPopups = service;
}

QuickPopupService* QuickPopupService::Instance()
{
    static QuickPopupService instance;
    return &instance;
}

QQuickItem* QuickPopupService::Host() const
{
    if (m_host)
        return m_host;
    if (QQuickItem* host = QuickDialogService::Instance()->Host())
        return host;
    return Navigation::Current()->Shell();
}

QCoro::Task<bool> QuickPopupService::ShowAsync(QUrl popup, QVariantMap properties)
{
    QQuickItem* host = Host();
    QQmlEngine* engine = host ? qmlEngine(host) : nullptr;
    if (!engine || !host->window()) {
        qCWarning(lcPopups) << "no window to show" << popup << "in";
        co_return false;
    }
    QQmlComponent component(engine, popup);
    properties.insert(QStringLiteral("parent"), QVariant::fromValue(host->window()->contentItem()));
    // The window may take the popup down with it, so hold it by a guarded pointer.
    QPointer<QObject> object = component.isReady() ? component.createWithInitialProperties(properties) : nullptr;
    // A root object without an answered(bool) signal could never resume the waiter, so it is
    // deleted and counts as a failure.
    if (!object || object->metaObject()->indexOfSignal("answered(bool)") < 0) {
        qCWarning(lcPopups) << "popup" << popup << "failed to load:" << component.errorString();
        delete object.data();
        co_return false;
    }
    // C++ ownership keeps the engine's garbage collector from deleting the popup while the
    // coroutine still waits on it.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    AnswerWaiter waiter;
    QObject::connect(object, SIGNAL(answered(bool)), &waiter, SLOT(Answer(bool)));
    // A popup that goes away with its window counts as cancelled.
    QObject::connect(object, &QObject::destroyed, &waiter, [&waiter] { waiter.Answer(false); });
    m_open = object;
    QMetaObject::invokeMethod(object, "open");
    const bool applied = co_await waiter.Wait();
    if (object) {
        // Disconnecting first keeps the later deletion from answering the waiter, which is gone
        // once the coroutine ends.
        QObject::disconnect(object, nullptr, &waiter, nullptr);
        object->deleteLater(); // it may still be finishing its exit transition
    }
    co_return applied;
}

QCoro::Task<bool> RecordingPopupService::ShowAsync(QUrl popup, QVariantMap properties)
{
    shown.append({popup, properties});
    co_return answers.isEmpty() ? defaultAnswer : answers.takeFirst();
}
