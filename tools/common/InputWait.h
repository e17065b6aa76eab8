#pragma once

#include "platform/toolkit/Navigation.h"

#include <QEventLoop>
#include <QTimer>

// For tests, benchmarks and tools that drive pages by input events: after a navigation the
// shell takes no input for a moment (a double tap's second tap must not reach the new page),
// so a driver waits here before it taps, as a person's next tap comes later anyway.
namespace InputWait {

// Runs the event loop until the shell takes input; false when it still does not after limitMs.
inline bool UntilShellTakesInput(int limitMs = 5000)
{
    Navigation* navigation = Navigation::Current();
    if (navigation->TakesInput())
        return true;
    QEventLoop loop;
    QObject::connect(navigation, &Navigation::TakesInputChanged, &loop, [&loop, navigation] {
        if (navigation->TakesInput())
            loop.quit();
    });
    QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
    loop.exec();
    return navigation->TakesInput();
}

} // namespace InputWait
