#pragma once

#include "platform/toolkit/Navigation.h"

#include <QQuickItem>
#include <QString>

#include <functional>

class QQuickItem;
class QQuickWindow;

// The tour's hands and eyes on the running application: find items, click, type, navigate
// and save what the window shows.
namespace tour {

// A measuring run keeps no outputs: Save then only lets the window settle, and the pass copies
// no app data.
void KeepOutputs(bool keep);
bool KeepsOutputs();
// Tells `observer` of each step as the pass takes it (a navigation, a tap, typing, settling for
// a screen), named with the last screen reached.
void ObserveSteps(std::function<void(const QString&)> observer);
void Step(const QString& what);

// Runs the event loop until `done` holds; false when it still does not after timeoutMs.
bool WaitFor(const std::function<bool()>& done, int timeoutMs);
QQuickWindow* Window();
// A visible item by its object name, searched through the visual tree.
QQuickItem* Find(const QString& objectName);
bool Settled(int ms = 400);
// Saves the window as folder/name.png once it has settled (only settles in a measuring run).
bool Save(const QString& folder, const QString& name);
void ClickCenter(QQuickItem* item);
// Types as a keyboard does, replacing what the entry held; true when it then holds exactly
// that text.
bool TypeInto(QQuickItem* entry, const QString& text);
// Runs a navigation text to its end; false (reported) when it failed.
bool GoTo(const QString& text);
// Reports a step that did not do what it should; answers false.
bool StepFailed(const char* what);

// The view model of the page on top, when it is a T.
template <class T>
T* TopViewModel()
{
    QQuickItem* page = Navigation::Current()->CurrentPage();
    return page ? qobject_cast<T*>(page->property("vm").value<QObject*>()) : nullptr;
}

// Waits up to ten seconds for a page whose view model is a T to be on top.
template <class T>
T* WaitForTop()
{
    WaitFor([] { return TopViewModel<T>() != nullptr; }, 10000);
    return TopViewModel<T>();
}

} // namespace tour
