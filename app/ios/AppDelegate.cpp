/*
 * Launches the device head: Main registers a factory for this delegate under ClassName, then runs
 * the platform's application loop with it, and FinishedLaunching builds the App on the toolkit's
 * shared engine.
 */
#include "AppDelegate.h"

#include "core/App.h"

#include <QQmlApplicationEngine>

bool AppDelegate::FinishedLaunching(native::Application& application, const native::LaunchOptions& options)
{
    Forms::Init();
    SegmentedControlPlatform::Init();
    LoadApplication(std::make_unique<App>(Forms::Engine()));
    return FormsApplicationDelegate::FinishedLaunching(application, options);
}

void AppDelegate::Register()
{
    native::RegisterDelegateClass(ClassName, [] { return std::make_unique<AppDelegate>(); });
}

int AppDelegate::Main(int argc, char** argv)
{
    Register();
    return native::ApplicationMain(argc, argv, QString(), ClassName);
}
