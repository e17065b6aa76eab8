// The tour's hands and eyes on the running application.
#include "TourDriver.h"

#include "app/ios/AppDelegate.h"
#include "platform/toolkit/Navigation.h"
#include "tools/common/InputWait.h"
#include "tools/common/TaskWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace tour {

namespace {

bool keepOutputs = true;
std::function<void(const QString&)> stepObserver;
QString lastScreen;

// Runs the event loop for `ms`, asleep between events as the app's own loop is (QTest::qWait
// polls and sleeps instead, which a watch on the thread reads as busy).
void RunLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QString NameOf(const QQuickItem* item)
{
    return item && !item->objectName().isEmpty() ? item->objectName() : QStringLiteral("an item");
}

} // namespace

void KeepOutputs(bool keep)
{
    keepOutputs = keep;
}

bool KeepsOutputs()
{
    return keepOutputs;
}

void ObserveSteps(std::function<void(const QString&)> observer)
{
    stepObserver = std::move(observer);
}

void Step(const QString& what)
{
    if (stepObserver)
        stepObserver(lastScreen.isEmpty() ? what : QStringLiteral("%1 (after %2)").arg(what, lastScreen));
}

bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        RunLoopFor(20);
    }
    return true;
}

QQuickWindow* Window()
{
    const auto roots = Forms::Engine().rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
}

static QQuickItem* FindIn(QQuickItem* item, const QString& objectName)
{
    if (item->objectName() == objectName && item->isVisible())
        return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = FindIn(child, objectName))
            return found;
    }
    return nullptr;
}

// A visible item by its object name, searched through the visual tree.
QQuickItem* Find(const QString& objectName)
{
    QQuickWindow* window = Window();
    return window ? FindIn(window->contentItem(), objectName) : nullptr;
}

bool Settled(int ms)
{
    RunLoopFor(ms);
    return true;
}

bool Save(const QString& folder, const QString& name)
{
    Step(QStringLiteral("settling for ") + name);
    Settled();
    lastScreen = name;
    if (!keepOutputs)
        return true;
    QQuickWindow* window = Window();
    if (!window)
        return false;
    const QImage image = window->grabWindow();
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    const bool saved = image.save(path);
    std::printf("%s %s\n", saved ? "saved" : "FAILED", qPrintable(path));
    return saved;
}

void ClickCenter(QQuickItem* item)
{
    Step(QStringLiteral("tap on ") + NameOf(item));
    InputWait::UntilShellTakesInput();
    const QPointF center = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(Window(), Qt::LeftButton, Qt::NoModifier, center.toPoint());
}

// Types as a keyboard does, one key press and release per character carrying its text, so
// that any Unicode text goes in (the key code is the character's upper case, as Qt's are).
// True when the entry then holds exactly that text.
bool TypeInto(QQuickItem* entry, const QString& text)
{
    if (!entry)
        return false;
    ClickCenter(entry);
    Step(QStringLiteral("typing into ") + NameOf(entry));
    entry->forceActiveFocus();
    if (entry->metaObject()->indexOfMethod("selectAll()") >= 0)
        QMetaObject::invokeMethod(entry, "selectAll"); // typing replaces what the entry held
    for (const uint c : text.toUcs4()) {
        const char32_t character = c;
        QTest::sendKeyEvent(QTest::Click, Window(), Qt::Key(QChar::toUpper(character)), QString::fromUcs4(&character, 1),
                            Qt::NoModifier);
    }
    return entry->property("text").toString() == text;
}

bool GoTo(const QString& text)
{
    Step(QStringLiteral("going to ") + text);
    try {
        TaskWait::Run(Navigation::Current()->GoToAsync(text), 10000);
        return true;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "navigation %s failed: %s\n", qPrintable(text), error.what());
        return false;
    }
}

bool StepFailed(const char* what)
{
    std::fprintf(stderr, "tour: %s\n", what);
    return false;
}

} // namespace tour
