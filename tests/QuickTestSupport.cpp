/*
 * Backs the Qt Quick tests with three tools: a message handler that fails the running test on QML
 * warnings unless a live ExpectQmlWarning pattern matches them, a Scene that loads a QML root into
 * an exposed window and drives it with mouse, touch and key input, and pixel checks for contrast
 * and axis columns. Expectations sit in one shared list guarded by one mutex, because messages may
 * be logged from any thread. A Scene must Load or LoadData successfully first; until then its
 * finders and Grab answer null or empty. WaitFor and WaitRendered pump the event loop so that
 * rendering and input settle between steps.
 */
#include "QuickTestSupport.h"

#include "tools/common/InputWait.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QMutex>
#include <QQmlComponent>
#include <QQmlContext>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>


namespace quicktest {

// Owned by the ExpectQmlWarning that made it; seen counts the messages this pattern swallowed.
struct ExpectQmlWarning::Entry
{
    QRegularExpression pattern;
    int seen = 0;
};

namespace {

using Expectation = ExpectQmlWarning::Entry;

QMutex& ExpectationMutex()
{
    static QMutex mutex;
    return mutex;
}

std::vector<Expectation*>& Expectations()
{
    static std::vector<Expectation*> list;
    return list;
}

// The handler in place before installation; Handler calls it first, so every message still reaches
// it.
QtMessageHandler g_previous = nullptr;

// A message counts as QML when its category is qml, js or a qt.qml subcategory, or when it was
// logged from a .qml or .js file.
bool IsQmlMessage(const QMessageLogContext& context, const QString& message)
{
    const QByteArray category = context.category ? QByteArray(context.category) : QByteArray();
    if (category == "qml" || category == "js" || category.startsWith("qt.qml"))
        return true;
    const QByteArray file = context.file ? QByteArray(context.file) : QByteArray();
    if (file.endsWith(".qml") || file.endsWith(".js"))
        return true;
    // Some engine warnings arrive uncategorised; they name the QML file they concern.
    return category == "default"
           && (message.contains(QLatin1String(".qml:")) || message.startsWith(QLatin1String("QML ")));
}

// Debug and info messages never fail a test. The first expectation whose pattern matches counts
// the message and swallows it, so only that one is counted even when several match. Any other QML
// message adds a nonfatal failure to the current test.
void Handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (g_previous)
        g_previous(type, context, message);
    if (type == QtDebugMsg || type == QtInfoMsg || !IsQmlMessage(context, message))
        return;
    {
        QMutexLocker lock(&ExpectationMutex());
        for (Expectation* e : Expectations()) {
            if (e->pattern.match(message).hasMatch()) {
                ++e->seen;
                return;
            }
        }
    }
    ADD_FAILURE() << "QML reported: " << message.toStdString();
}

} // namespace

void InstallQmlMessageHandler()
{
    g_previous = qInstallMessageHandler(Handler);
}

// Registers the pattern for as long as this object lives; a scope usually wraps the step expected
// to warn.
ExpectQmlWarning::ExpectQmlWarning(const QString& pattern)
    : m_entry(new Entry{QRegularExpression(pattern), 0})
{
    QMutexLocker lock(&ExpectationMutex());
    Expectations().push_back(m_entry);
}

// The entry leaves the list under the lock before it is deleted, so Handler never reaches a freed
// entry.
ExpectQmlWarning::~ExpectQmlWarning()
{
    QMutexLocker lock(&ExpectationMutex());
    auto& list = Expectations();
    list.erase(std::remove(list.begin(), list.end(), m_entry), list.end());
    delete m_entry;
}

// Read under the lock because Handler may count from another thread.
int ExpectQmlWarning::Seen() const
{
    QMutexLocker lock(&ExpectationMutex());
    return m_entry->seen;
}

QString ScreenshotDir()
{
    // Relative: CTest runs the tests in the build folder.
    const QString dir = QStringLiteral("screenshots");
    QDir().mkpath(dir);
    return dir;
}

// Pumps events for up to 10 ms per round, then sleeps 1 ms. After the deadline the predicate is
// asked once more, so a condition met during the last round still counts.
bool WaitFor(const std::function<bool()>& predicate, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!predicate()) {
        if (deadline.hasExpired())
            return predicate();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QTest::qSleep(1);
    }
    return true;
}

Scene::Scene(QSize size)
    : m_engine(std::make_unique<QQmlEngine>())
    , m_size(size)
{
    m_engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
}

// Deleting the root first matters when it is an Item parented into the owned window; for a Window
// root, m_ownedWindow is empty and reset does nothing.
Scene::~Scene()
{
    delete m_root.data(); // an Item root first, then the window that held it
    m_ownedWindow.reset();
    m_engine.reset();
}

// A component that is not ready, through errors or asynchronous loading, creates nothing; Finish
// then keeps its error text.
bool Scene::Load(const QUrl& url, const QVariantMap& initialProperties)
{
    QQmlComponent component(m_engine.get(), url);
    QObject* created = component.isReady() ? component.createWithInitialProperties(initialProperties) : nullptr;
    return Finish(created, component);
}

bool Scene::LoadData(const QByteArray& qml, const QVariantMap& initialProperties, const QUrl& baseUrl)
{
    QQmlComponent component(m_engine.get());
    // Without a base URL, relative imports and URLs resolve against qrc:/quicktest/.
    component.setData(qml, baseUrl.isEmpty() ? QUrl(QStringLiteral("qrc:/quicktest/Scene.qml")) : baseUrl);
    QObject* created = component.isReady() ? component.createWithInitialProperties(initialProperties) : nullptr;
    return Finish(created, component);
}

// A Window root is used as it is; an Item root gets a window of its own, sized to m_size. Success
// needs the window exposed and one frame swapped.
bool Scene::Finish(QObject* created, QQmlComponent& component)
{
    if (!created) {
        m_error = component.errorString();
        return false;
    }
    m_root = created;
    if (auto* window = qobject_cast<QQuickWindow*>(created)) {
        m_window = window;
        m_rootItem = window->contentItem();
    } else if (auto* item = qobject_cast<QQuickItem*>(created)) {
        m_ownedWindow = std::make_unique<QQuickWindow>();
        m_window = m_ownedWindow.get();
        m_rootItem = item;
        item->setParentItem(m_window->contentItem());
        item->setSize(m_size);
    } else {
        m_error = QStringLiteral("root is neither an Item nor a Window");
        return false;
    }
    m_window->resize(m_size);
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window)) {
        m_error = QStringLiteral("window was never exposed");
        return false;
    }
    return WaitRendered();
}

// Searches breadth-first and answers the first visible match; failing that, the first hidden
// match. So a visible deeper item wins over a hidden shallower one.
QQuickItem* Scene::FindItem(const QString& objectName, QQuickItem* within) const
{
    if (!m_window)
        return nullptr;
    QQuickItem* hidden = nullptr;
    QList<QQuickItem*> pending{within ? within : m_window->contentItem()};
    while (!pending.isEmpty()) {
        QQuickItem* item = pending.takeFirst();
        if (item->objectName() == objectName) {
            if (item->isVisible())
                return item;
            if (!hidden)
                hidden = item;
        }
        pending.append(item->childItems());
    }
    return hidden;
}

// Checks the root, then items, then QObject children of the root and of the window, which also
// finds non-visual objects.
QObject* Scene::FindObject(const QString& objectName) const
{
    if (!m_window)
        return nullptr;
    if (m_root && m_root->objectName() == objectName)
        return m_root;
    if (QQuickItem* item = FindItem(objectName))
        return item;
    if (QObject* found = m_root ? m_root->findChild<QObject*>(objectName) : nullptr)
        return found;
    return m_window->findChild<QObject*>(objectName);
}

bool Scene::WaitRendered(int timeoutMs)
{
    if (!m_window)
        return false;
    // Connected before update() so that a swap cannot be missed. The lambda holds the local by
    // reference, hence the disconnect before returning.
    bool swapped = false;
    auto connection = QObject::connect(m_window, &QQuickWindow::frameSwapped, m_window, [&] { swapped = true; });
    m_window->update();
    const bool ok = WaitFor([&] { return swapped; }, timeoutMs);
    QObject::disconnect(connection);
    QCoreApplication::processEvents();
    return ok;
}

QImage Scene::Grab()
{
    return m_window ? m_window->grabWindow() : QImage();
}

QString Scene::SavePng(const QString& name)
{
    const QString path = QDir(ScreenshotDir()).filePath(name.endsWith(QLatin1String(".png")) ? name : name + ".png");
    return Grab().save(path, "PNG") ? path : QString();
}

// Scene points are scaled by the device pixel ratio and rounded: dpr 2 and point (10.4, 5) give
// pixel (21, 10). Outside the image the answer is an invalid QColor.
QColor Scene::Pixel(QPointF scenePoint)
{
    const QImage image = Grab();
    const qreal dpr = image.devicePixelRatio();
    const QPoint p((scenePoint * dpr).toPoint());
    return image.rect().contains(p) ? image.pixelColor(p) : QColor();
}

// Answers an empty string when the column looks right, else a description of the first fault
// found.
QString AxisColumnFault(const QImage& window, const QQuickItem* axisView, qreal markLength)
{
    if (!axisView || !axisView->isVisible())
        return QStringLiteral("no axis column shows");
    const qreal dpr = window.devicePixelRatio();
    const QRect column = QRectF(axisView->mapToScene(QPointF(0, 0)) * dpr, axisView->size() * dpr).toAlignedRect()
                             .intersected(window.rect());
    if (column.width() < 4 || column.height() < 4)
        return QStringLiteral("the axis column has no room");
    // What the column stands on: its bottom corner, under the plot.
    const QColor background = window.pixelColor(column.left() + 1, column.bottom() - 1);
    // Against a white background, a pixel of (200, 200, 200) differs by 165 in total and counts as
    // ink.
    const auto inked = [&](int x, int y) {
        const QColor c = window.pixelColor(x, y);
        return std::abs(c.red() - background.red()) + std::abs(c.green() - background.green())
                   + std::abs(c.blue() - background.blue()) > 60;
    };
    // The axis line: the column that is inked over the most rows.
    int lineX = column.left();
    int lineRows = -1;
    for (int x = column.left(); x <= column.right(); ++x) {
        int rows = 0;
        for (int y = column.top(); y <= column.bottom(); ++y)
            rows += inked(x, y);
        // Strict comparison keeps the leftmost column on ties.
        if (rows > lineRows) {
            lineX = x;
            lineRows = rows;
        }
    }
    // A 200-pixel-high column needs at least 50 inked rows on the line.
    if (lineRows < column.height() / 4)
        return QStringLiteral("the axis column shows no axis line");
    // The value texts: every ink left of the marks.
    const int textsEnd = lineX - int(std::ceil(markLength * dpr)) - 1;
    QRect ink;
    for (int y = column.top(); y <= column.bottom(); ++y) {
        for (int x = column.left(); x < textsEnd; ++x) {
            if (inked(x, y))
                ink |= QRect(x, y, 1, 1);
        }
    }
    if (ink.isEmpty())
        return QStringLiteral("the axis column shows no value text");
    // Ink on the very first column or row means a text is clipped there.
    if (ink.left() <= column.left())
        return QStringLiteral("a value text is cut at the column's left edge (ink at x %1)").arg(ink.left());
    if (ink.top() <= column.top())
        return QStringLiteral("the top value text is cut at the column's top edge");
    // Between the texts' end and the line only the marks are inked: their rows hold ink up to the line.
    for (int y = column.top(); y <= column.bottom(); ++y) {
        if (inked(textsEnd, y) && !inked(lineX - 2, y))
            return QStringLiteral("a value text reaches the marks at y %1").arg(y);
    }
    return {};
}

// Uses sRGB relative luminance, giving a ratio from 1 to 21; black on white gives (1 + 0.05) / (0
// + 0.05) = 21.
double ContrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& color) {
        const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPointF Scene::CenterOf(const QQuickItem* item) const
{
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
}

void Scene::Click(QPointF point)
{
    // Each input method waits on InputWait::UntilShellTakesInput before sending, then processes
    // events afterward.
    InputWait::UntilShellTakesInput();
    QTest::mouseClick(m_window, Qt::LeftButton, Qt::NoModifier, point.toPoint());
    QCoreApplication::processEvents();
}

// FindItem may answer a hidden item, so visibility is checked again; false means nothing was
// clicked.
bool Scene::Click(const QString& objectName)
{
    QQuickItem* item = FindItem(objectName);
    if (!item || !item->isVisible())
        return false;
    Click(CenterOf(item));
    return true;
}

void Scene::Tap(QPointF point)
{
    // Created once and shared by every Scene for the whole run.
    static QPointingDevice* device = QTest::createTouchDevice();
    InputWait::UntilShellTakesInput();
    QTest::touchEvent(m_window, device).press(0, point.toPoint(), m_window);
    QTest::touchEvent(m_window, device).release(0, point.toPoint(), m_window);
    QCoreApplication::processEvents();
}

// Moves in equal steps: from (0, 0) to (100, 0) in 4 steps visits x 25, 50, 75 and 100, pausing
// stepMs before each. With 0 steps, only the press and the release are sent.
void Scene::Drag(QPointF from, QPointF to, int steps, int stepMs)
{
    InputWait::UntilShellTakesInput();
    QTest::mousePress(m_window, Qt::LeftButton, Qt::NoModifier, from.toPoint());
    for (int i = 1; i <= steps; ++i) {
        const QPointF p = from + (to - from) * (qreal(i) / steps);
        QTest::mouseMove(m_window, p.toPoint(), stepMs);
    }
    QTest::mouseRelease(m_window, Qt::LeftButton, Qt::NoModifier, to.toPoint(), stepMs);
    QCoreApplication::processEvents();
}

// ASCII characters go through keyClick as plain chars; others go as key events that carry text. A
// lone surrogate is sent by itself.
void Scene::Type(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() < 0x80) {
            QTest::keyClick(m_window, char(c.unicode()));
            continue;
        }
        // A character outside the first plane arrives in one key event, as a keyboard sends it.
        const bool pair = c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate();
        QTest::sendKeyEvent(QTest::Click, m_window, Qt::Key_unknown, text.mid(i, pair ? 2 : 1), Qt::NoModifier);
        i += pair ? 1 : 0;
    }
    QCoreApplication::processEvents();
}

// Fails when no item has the name or focus is not gained within one second. Unlike Click, the item
// need not be visible.
bool Scene::TypeInto(const QString& objectName, const QString& text)
{
    QQuickItem* item = FindItem(objectName);
    if (!item)
        return false;
    item->forceActiveFocus();
    if (!WaitFor([item] { return item->hasActiveFocus(); }, 1000))
        return false;
    Type(text);
    return true;
}

} // namespace quicktest
