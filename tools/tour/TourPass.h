#pragma once

#include "TourPasses.h"

#include <QString>

// One pass, in this process: starts the real application offscreen against FC_SERVER_URL,
// signs in as the pass's user through the log-in page's own fields and button, waits for the
// full synchronisation, opens each section and route and saves one PNG per screen in
// `folder`, then copies the app's data folder and settings to `folder`/app-data.
//
// Answers the process's exit code: non-zero for a page that does not load, any QML warning,
// or an error (a failure of the local store included), each reported with a message.
int RunTourPass(char** argv, const TourPass& pass, const QString& folder);
