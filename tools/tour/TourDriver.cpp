// The tour's hands and eyes on the running application.
#include "TourDriver.h"

#include "app/ios/AppDelegate.h"
#include "platform/toolkit/Navigation.h"
#include "tools/common/TaskWait.h"

#include <QDir>
#include <QElapsedTimer>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include <cstdio>
#include <exception>

namespace tour {

bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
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
    QTest::qWait(ms);
    return true;
}

bool Save(const QString& folder, const QString& name)
{
    Settled();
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
