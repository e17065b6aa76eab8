#pragma once

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

// The popup facility: a popup (a QML file whose root is a ResultPopup, or any Popup with an
// `answered(bool)` signal) opens over the window with initial properties and answers true
// (applied) or false (cancelled, or dismissed by a tap outside) once it has closed.
class PopupService
{
public:
    virtual ~PopupService() = default;

    virtual QCoro::Task<bool> ShowAsync(QUrl popup, QVariantMap properties = {}) = 0;

    // The installed facility; the Qt Quick one unless a test installed another (not owned;
    // nullptr restores the Qt Quick one).
    static PopupService* Current();
    static void SetCurrent(PopupService* service);
};

// Opens popups in the window of its host item: the one set here, else the dialog host, else
// the navigation shell. A popup that fails to load answers false.
class QuickPopupService : public PopupService
{
public:
    static QuickPopupService* Instance();

    QCoro::Task<bool> ShowAsync(QUrl popup, QVariantMap properties = {}) override;

    void SetHost(QQuickItem* host) { m_host = host; }
    QQuickItem* Host() const;
    QObject* OpenPopup() const { return m_open; } // the popup showing now, if any

private:
    QPointer<QQuickItem> m_host;
    QPointer<QObject> m_open;
};

// Test double: records what was shown; answers from `answers`, front first, then
// `defaultAnswer`.
class RecordingPopupService : public PopupService
{
public:
    struct Shown
    {
        QUrl popup;
        QVariantMap properties;
    };

    QCoro::Task<bool> ShowAsync(QUrl popup, QVariantMap properties = {}) override;

    QList<Shown> shown;
    QList<bool> answers;
    bool defaultAnswer = false;
};
