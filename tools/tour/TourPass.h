#pragma once

#include "TourPasses.h"

#include <QString>

#include <functional>

// A measuring run of a pass, for a bench: no screens and no copies of the app's data, and the
// watcher is told when the pass starts, of each step and when its last step is done.
struct TourWatch
{
    std::function<void()> started; // the application object exists; the app has not launched
    std::function<void(const QString&)> step;
    std::function<void()> ended; // the last step is done; the app still runs
};

// One pass, in this process: starts the real application offscreen against FC_SERVER_URL,
// signs in as the pass's user through the log-in page's own fields and button, waits for the
// full synchronisation, opens each section and route and saves one PNG per screen in
// `folder`, then copies the app's data folder and settings to `folder`/app-data.
//
// Answers the process's exit code: non-zero for a page that does not load, any QML warning,
// or an error (a failure of the local store included), each reported with a message.
// With `watch` the run measures instead (the password then stays in memory).
int RunTourPass(char** argv, const TourPass& pass, const QString& folder, const TourWatch* watch = nullptr);
