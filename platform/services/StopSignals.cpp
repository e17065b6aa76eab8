#include "StopSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Written by the handler, read by the notifier. Never closed: a signal that arrives during the
// teardown, after the notifier has gone, must not write into a descriptor number reused since.
int pipeEnds[2] = {-1, -1};

void OnStopSignal(int)
{
    const int saved = errno; // the interrupted code may be reading errno
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[0], &byte, 1); // full: a quit is pending anyway
    errno = saved;
}

} // namespace

void StopSignals::Install(QCoreApplication& application)
{
    if (pipeEnds[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pipeEnds) != 0) {
        qWarning("No stop signal handling: %s", strerror(errno));
        return;
    }
    auto* notifier = new QSocketNotifier(pipeEnds[1], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char bytes[64];
        while (::read(pipeEnds[1], bytes, sizeof bytes) > 0) {
        }
        QCoreApplication::quit();
    });
    // Installed even where the signal was ignored: a shell starts background commands with
    // SIGINT ignored, and Ctrl-C must still stop the app.
    struct sigaction action = {};
    action.sa_handler = &OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}
