#pragma once

class QCoreApplication;

// Ends the application's event loop on SIGINT and SIGTERM, so that a stop from a terminal or
// a service manager runs the normal teardown (windows, engine, store) and exits with status 0.
// The handler only writes to a socket pair; the quit happens on the main thread.
namespace StopSignals {

// Installs the handlers for the process's lifetime; the quit goes to this application.
void Install(QCoreApplication& application);

} // namespace StopSignals
