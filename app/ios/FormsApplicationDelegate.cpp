#include "FormsApplicationDelegate.h"

#include "DesktopRenderers.h"

#include "core/App.h"

#include <QFontDatabase>
#include <QQmlApplicationEngine>
#include <QThreadPool>

namespace Forms {

namespace {
std::unique_ptr<QQmlApplicationEngine> engine;
}

void Init()
{
    if (engine)
        return;
    // The system's font list takes milliseconds to build; it is built beside the engine and the
    // first page, and the first text laid out waits only for what is left of it.
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    engine = std::make_unique<QQmlApplicationEngine>();
    engine->addImportPath(QStringLiteral("qrc:/qt/qml"));
    // Borderless entries and pickers get their platform renderers as QML builds them.
    DesktopRenderers::Install();
}

QQmlApplicationEngine& Engine()
{
    Init();
    return *engine;
}

void Shutdown()
{
    engine.reset();
}

} // namespace Forms

namespace SegmentedControlPlatform {

namespace {
bool initialised = false;
}

void Init()
{
    initialised = true;
}

bool IsInitialised()
{
    return initialised;
}

} // namespace SegmentedControlPlatform

FormsApplicationDelegate::~FormsApplicationDelegate()
{
    // Pages may still write to the store as they close; the application closes it after them.
    Forms::Shutdown();
    m_app.reset();
}

void FormsApplicationDelegate::LoadApplication(std::unique_ptr<App> app)
{
    m_app = std::move(app);
}

bool FormsApplicationDelegate::FinishedLaunching(native::Application&, const native::LaunchOptions&)
{
    if (!m_app)
        return false;
    QQmlApplicationEngine& engine = Forms::Engine();
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/FieldClient/Core/Main.qml")));
    if (engine.rootObjects().isEmpty())
        return false;
    m_app->OnStart();
    return true;
}
