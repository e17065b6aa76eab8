#pragma once

#include "FormsApplicationDelegate.h"

// The device head's application delegate, registered with the platform as "AppDelegate".
class AppDelegate : public FormsApplicationDelegate
{
public:
    static inline const QString ClassName = QStringLiteral("AppDelegate");

    // Initialises the toolkit and the segmented control, creates the App, hands it to the
    // toolkit and answers what the toolkit's own launch callback answers.
    bool FinishedLaunching(native::Application& application, const native::LaunchOptions& options) override;

    static void Register();
    // The entry point: runs the application loop with this delegate.
    static int Main(int argc, char** argv);
};
