#pragma once

#include "tools/common/TaskWait.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QSize>
#include <QUrl>
#include <QVariantMap>

#include <qcoro/qcorotask.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

// Helpers for offscreen Qt Quick tests. The executable's main (QuickTestMain.cpp) creates a
// QGuiApplication with software rendering and makes every QML warning fail the running test.
namespace quicktest {

// Installs the handler that turns QML/JS warnings into test failures (main does this).
void InstallQmlMessageHandler();

// While alive, QML warnings matching the pattern are expected and do not fail the test.
class ExpectQmlWarning
{
public:
    explicit ExpectQmlWarning(const QString& pattern);
    ~ExpectQmlWarning();
    int Seen() const; // how many matching warnings arrived so far
    ExpectQmlWarning(const ExpectQmlWarning&) = delete;
    ExpectQmlWarning& operator=(const ExpectQmlWarning&) = delete;

    struct Entry;

private:
    Entry* m_entry;
};

// Folder in the build tree where screenshots go (created on demand).
QString ScreenshotDir();

// Spins the event loop until the predicate holds or the time runs out.
bool WaitFor(const std::function<bool()>& predicate, int timeoutMs = 5000);

// Runs a task to its end on the event loop and rethrows what it threw; throws
// TaskWait::TimedOut when it does not end within the time-out.
template <class T>
T Await(QCoro::Task<T>&& task, int timeoutMs = 10000)
{
    return TaskWait::Run(std::move(task), timeoutMs);
}

inline void Await(QCoro::Task<>&& task, int timeoutMs = 10000)
{
    TaskWait::Run(std::move(task), timeoutMs);
}

// The contrast ratio of two colours as readability guidelines define it (1 to 21).
double ContrastRatio(const QColor& a, const QColor& b);

// What is wrong with a chart page's value axis column, as the window shows it (empty when nothing
// is): its value texts must lie whole inside the column (no ink on its left edge, none on its top
// edge) and end left of the marks on its axis line, `markLength` item units long.
QString AxisColumnFault(const QImage& window, const QQuickItem* axisView, qreal markLength);

// One offscreen window holding a loaded QML scene. A QML root that is an Item is placed in a
// window of the given size; a root that is a Window is used as it is and resized.
class Scene
{
public:
    explicit Scene(QSize size = QSize(390, 844));
    ~Scene();

    QQmlEngine& Engine() { return *m_engine; }
    bool Load(const QUrl& url, const QVariantMap& initialProperties = {});
    bool LoadData(const QByteArray& qml, const QVariantMap& initialProperties = {}, const QUrl& baseUrl = {});
    QString Error() const { return m_error; }

    QQuickWindow* Window() const { return m_window; }
    QQuickItem* Root() const { return m_rootItem; }
    QObject* RootObject() const { return m_root; }
    // By objectName, walking the visual tree (popups and delegates included), a visible
    // match first; `within` limits the search to one item's subtree.
    QQuickItem* FindItem(const QString& objectName, QQuickItem* within = nullptr) const;
    QObject* FindObject(const QString& objectName) const;

    bool WaitRendered(int timeoutMs = 5000); // a frame reflecting the current state was drawn
    QImage Grab();
    QString SavePng(const QString& name); // returns the written path; empty on failure
    QColor Pixel(QPointF scenePoint);
    QPointF CenterOf(const QQuickItem* item) const; // in window coordinates

    // Input as a person gives it: each first waits until a navigation shell, where one shows,
    // takes input again (InputWait).
    void Click(QPointF point);
    bool Click(const QString& objectName); // false when no visible item has that name
    void Tap(QPointF point);                // a touch tap
    void Drag(QPointF from, QPointF to, int steps = 10, int stepMs = 16);
    void Type(const QString& text);                    // into the focused item
    bool TypeInto(const QString& objectName, const QString& text);

private:
    bool Finish(QObject* created, class QQmlComponent& component);

    std::unique_ptr<QQmlEngine> m_engine;
    QSize m_size;
    QPointer<QQuickWindow> m_window;
    std::unique_ptr<QQuickWindow> m_ownedWindow;
    QPointer<QObject> m_root;
    QPointer<QQuickItem> m_rootItem;
    QString m_error;
};

} // namespace quicktest
