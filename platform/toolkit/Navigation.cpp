/*
 * Runs navigation texts against the attached NavigationShell.qml item by calling its QML functions
 * by name. Routes live in a process-wide hash, plus a list that keeps registration order. A
 * navigation parses the text and optionally shows a section. It then either goes back or pushes a
 * page for each segment, applies the query to the top page's view model, waits until the shell is
 * no longer busy and emits Navigated. The shell is held through a QPointer, so a destroyed shell
 * reads as none.
 */
#include "Navigation.h"

#include <QHash>
#include <QQmlEngine>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace {

QHash<QString, QUrl>& Registry()
{
    // A function-local static is built on first use, so registrations made during static
    // initialization find it whatever the initialization order.
    static QHash<QString, QUrl> routes;
    return routes;
}

QStringList& RegistryOrder()
{
    static QStringList order;
    return order;
}

// Calls one of NavigationShell.qml's functions.
QVariant CallShell(QQuickItem* shell, const char* function, const QVariant& a = {}, const QVariant& b = {})
{
    QVariant result;
    // The call shape is chosen by which arguments are valid: b valid passes both, a alone passes
    // one, neither passes none. Arguments and result travel as QVariant to match untyped QML
    // functions. A failed invoke, such as a missing function, throws NavigationError.
    const bool ok = b.isValid()   ? QMetaObject::invokeMethod(shell, function, Q_RETURN_ARG(QVariant, result),
                                                              Q_ARG(QVariant, a), Q_ARG(QVariant, b))
                    : a.isValid() ? QMetaObject::invokeMethod(shell, function, Q_RETURN_ARG(QVariant, result),
                                                              Q_ARG(QVariant, a))
                                  : QMetaObject::invokeMethod(shell, function, Q_RETURN_ARG(QVariant, result));
    if (!ok)
        throw NavigationError(std::string("the shell has no function ") + function);
    return result;
}

QQuickItem* AsItem(const QVariant& value)
{
    // A null result or a non-item object gives nullptr.
    return qobject_cast<QQuickItem*>(value.value<QObject*>());
}

QObject* ViewModelOf(QQuickItem* page)
{
    // A page without a "vm" property gives nullptr, and ApplyQuery then writes nothing.
    return page ? page->property("vm").value<QObject*>() : nullptr;
}

} // namespace

Navigation* Navigation::Current()
{
    static Navigation* instance = new Navigation; // process-wide, like the route table
    return instance;
}

Navigation* Navigation::create(QQmlEngine*, QJSEngine*)
{
    // CppOwnership keeps the QML engine from deleting the shared instance.
    QQmlEngine::setObjectOwnership(Current(), QQmlEngine::CppOwnership);
    return Current();
}

Navigation::Registration Navigation::RegisterRoute(const QString& route, const QUrl& page)
{
    auto& routes = Registry();
    const auto it = routes.constFind(route);
    // The duplicate check comes first, so registering the same pair again is Unchanged. Empty
    // names and names with '/', '?' or equal to ".." are refused, because Parse would split them
    // or read them as a query or a back step.
    if (it != routes.constEnd())
        return *it == page ? Registration::Unchanged : Registration::Conflict;
    if (route.isEmpty() || route.contains(u'/') || route.contains(u'?') || route == QLatin1String(".."))
        return Registration::Conflict;
    routes.insert(route, page);
    // The order list grows only on Added, so Routes lists each name once, in order of first
    // registration.
    RegistryOrder().append(route);
    return Registration::Added;
}

QUrl Navigation::PageForRoute(const QString& route)
{
    return Registry().value(route);
}

QStringList Navigation::Routes()
{
    return RegistryOrder();
}

void Navigation::ClearRoutes()
{
    Registry().clear();
    RegistryOrder().clear();
}

QQuickItem* Navigation::CurrentPage() const
{
    return m_shell ? m_shell->property("currentPage").value<QQuickItem*>() : nullptr;
}

bool Navigation::TakesInput() const
{
    return !m_shell || m_shell->property("takesInput").toBool();
}

void Navigation::attachShell(QQuickItem* shell)
{
    if (m_shell) // the old shell no longer announces anything here
        disconnect(m_shell, nullptr, this, nullptr);
    m_shell = shell;
    if (shell) {
        connect(shell, SIGNAL(currentPageChanged()), this, SIGNAL(CurrentPageChanged()));
        connect(shell, SIGNAL(takesInputChanged()), this, SIGNAL(TakesInputChanged()));
        // When the shell dies the QPointer clears and TakesInput turns true, so that change is
        // announced.
        connect(shell, &QObject::destroyed, this, &Navigation::TakesInputChanged);
    }
    // Both signals fire even when the same shell is attached again.
    emit CurrentPageChanged();
    emit TakesInputChanged();
}

QCoro::Task<> Navigation::GoToAsync(QString text)
{
    co_await Run(std::move(text), false);
}

QCoro::Task<> Navigation::PushModalAsync(QString text)
{
    co_await Run(std::move(text), true);
}

QCoro::Task<> Navigation::PopModalAsync()
{
    QQuickItem* shell = RequireShell();
    // popModal's return value is not used; only the busy wait follows.
    CallShell(shell, "popModal");
    co_await WaitWhileBusy();
}

void Navigation::goTo(const QString& text)
{
    // QML fires and forgets; a failure becomes a signal instead of an unobserved exception.
    [](QPointer<Navigation> self, QString text) -> QCoro::Task<> {
        try {
            co_await self->GoToAsync(text);
        } catch (const std::exception& error) {
            // The instance may be gone after the wait, so the failure is reported only when it
            // still exists.
            if (self)
                emit self->NavigationFailed(text, QString::fromUtf8(error.what()));
        }
    }(this, text);
}

QString Navigation::buildQuery(const QString& route, const QVariantList& keysAndValues) const
{
    nav::Query pairs;
    // The condition i + 1 < size drops an unpaired trailing key: ["id", 5, "tab"] yields only
    // id=5. Each value is turned into text.
    for (qsizetype i = 0; i + 1 < keysAndValues.size(); i += 2)
        pairs.append({keysAndValues[i].toString(), keysAndValues[i + 1].toString()});
    return nav::BuildQuery(route, pairs);
}

QQuickItem* Navigation::RequireShell() const
{
    if (!m_shell)
        throw NavigationError("no navigation shell is showing");
    return m_shell;
}

QQuickItem* Navigation::Push(QQuickItem* shell, const QString& route, bool forceModal)
{
    // A section's own route name shows the section, also when a page is registered under it.
    if (CallShell(shell, "hasSection", route).toBool())
        return AsItem(CallShell(shell, "showSection", route));
    const QUrl page = PageForRoute(route);
    if (page.isEmpty())
        throw NavigationError("unknown route: " + route.toStdString());
    QQuickItem* pushed = AsItem(CallShell(shell, "pushPage", page, forceModal));
    // pushPage returning no item means the page failed to load; the shell's lastError supplies the
    // reason.
    if (!pushed)
        throw NavigationError("page of " + route.toStdString() + " failed to load: "
                              + shell->property("lastError").toString().toStdString());
    return pushed;
}

QCoro::Task<> Navigation::Run(QString text, bool forceModal)
{
    // Example: "//home/detail?id=5" is absolute with segments [home, detail]. It shows section
    // home, pushes detail, then applies id=5 to detail's view model. "../edit" goes back once and
    // then pushes edit.
    const nav::NavigationRequest request = nav::Parse(text);
    if (!request.valid)
        throw NavigationError("not a navigation text: " + text.toStdString());
    QQuickItem* shell = RequireShell();

    QQuickItem* top = nullptr;
    qsizetype first = 0;
    if (request.absolute) {
        const QString section = request.segments.first();
        if (!CallShell(shell, "hasSection", section).toBool())
            throw NavigationError("unknown section: " + section.toStdString());
        top = AsItem(CallShell(shell, "showSection", section));
        first = 1;
    }
    for (qsizetype i = first; i < request.segments.size(); ++i) {
        const QString& segment = request.segments[i];
        // top ends as the item returned by the last step, which receives the query.
        top = segment == QLatin1String("..") ? AsItem(CallShell(shell, "goBack")) : Push(shell, segment, forceModal);
    }
    // Values reach the page on top only after it is in place, in the order written.
    nav::ApplyQuery(ViewModelOf(top), request.query);
    // The busy wait comes once, after every step, not between steps.
    co_await WaitWhileBusy();
    emit Navigated(text);
}

// Polls busy every 10 ms, at most 200 times (about 2 s). It returns at once when no shell is
// attached.
QCoro::Task<> Navigation::WaitWhileBusy()
{
    using namespace std::chrono_literals;
    // Transitions are short; the cap only guards against a shell that never settles.
    for (int i = 0; i < 200 && m_shell && m_shell->property("busy").toBool(); ++i)
        co_await QCoro::sleepFor(10ms);
}
