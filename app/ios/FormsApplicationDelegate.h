#pragma once

#include "platform/ios/NativeApplication.h"

#include <QStringList>

#include <memory>

class App;
class QQmlApplicationEngine;

// The widget toolkit's part of the device head: its platform layer (the QML engine the pages
// run in), the application delegate that shows an application object's main window, and the
// static initialisations a launch runs before the application object exists.
namespace Forms {

// Initialises the toolkit's platform layer: the one QML engine and the platform renderers.
void Init();
QQmlApplicationEngine& Engine();
// Tears the engine down (tests that launch more than once).
void Shutdown();

} // namespace Forms

// Makes the segmented control's renderer available; only initialises.
namespace SegmentedControlPlatform {
void Init();
bool IsInitialised();
} // namespace SegmentedControlPlatform

class FormsApplicationDelegate : public native::ApplicationDelegate
{
public:
    ~FormsApplicationDelegate() override; // the engine and its pages go first, then the application

    // Hands the application object to the toolkit, which will show its main page.
    void LoadApplication(std::unique_ptr<App> app);
    App* LoadedApplication() const { return m_app.get(); }
    // Opens the window with the loaded application's main page.
    bool FinishedLaunching(native::Application& application, const native::LaunchOptions& options) override;

private:
    std::unique_ptr<App> m_app;
};
