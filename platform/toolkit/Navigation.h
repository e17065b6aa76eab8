#pragma once

#include "NavigationText.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <stdexcept>

class QQmlEngine;
class QJSEngine;

// A navigation that could not run: unknown route, no shell, a page that failed to load.
class NavigationError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The navigation engine behind NavigationShell.qml.
//
// Pages: a route names a QML file whose root is an Item (usually a Controls Page) with a
// `vm` property holding its view model; every navigation creates a new page instance, and
// query values go to the properties that `vm` declares for them (see nav::ApplyQuery).
// Optional page properties the shell reads: `title`, `presentedModally` (shown over the
// whole shell, closed by ".."), `shellHeaderVisible`, `shellTabBarVisible`, `backIcon` (an
// image in place of the back button's chevron), `headerTitle` (a Component shown centred in
// place of the title) and `headerTrailing` (a Component shown at the header's right edge).
//
// Routes are process-wide and outlive shells; each NavigationShell attaches itself when it
// is created, so a new shell after sign-out keeps every route working.
class Navigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The page on top: the top modal page, else the top page of the current section.
    Q_PROPERTY(QQuickItem* CurrentPage READ CurrentPage NOTIFY CurrentPageChanged)
    // False for a moment after each navigation (see NavigationShell.takesInput); true without
    // a shell.
    Q_PROPERTY(bool TakesInput READ TakesInput NOTIFY TakesInputChanged)

public:
    enum class Registration { Added, Unchanged, Conflict };

    static Navigation* Current();
    static Navigation* create(QQmlEngine*, QJSEngine*); // QML shares the one instance

    // Same name with the same page again changes nothing; another page under a used name
    // is refused.
    static Registration RegisterRoute(const QString& route, const QUrl& page);
    static QUrl PageForRoute(const QString& route); // empty when unknown
    static QStringList Routes();
    static void ClearRoutes(); // tests

    // Runs a navigation text (see NavigationText.h); throws NavigationError.
    QCoro::Task<> GoToAsync(QString text);
    // Opens a route's page over the whole shell / closes the top modal page.
    QCoro::Task<> PushModalAsync(QString text);
    QCoro::Task<> PopModalAsync();

    QQuickItem* Shell() const { return m_shell; }
    QQuickItem* CurrentPage() const;
    bool TakesInput() const;

    Q_INVOKABLE void attachShell(QQuickItem* shell);
    Q_INVOKABLE void goTo(const QString& text); // for QML: runs GoToAsync, reports failures
    // "route?k=v&..." from [key, value, key, value, ...], each encoded.
    Q_INVOKABLE QString buildQuery(const QString& route, const QVariantList& keysAndValues) const;

signals:
    void CurrentPageChanged();
    void TakesInputChanged();
    void Navigated(const QString& text);
    void NavigationFailed(const QString& text, const QString& reason);

private:
    Navigation() = default;
    QCoro::Task<> Run(QString text, bool forceModal);
    QQuickItem* RequireShell() const;
    QQuickItem* Push(QQuickItem* shell, const QString& route, bool forceModal);
    QCoro::Task<> WaitWhileBusy();

    QPointer<QQuickItem> m_shell;
};
