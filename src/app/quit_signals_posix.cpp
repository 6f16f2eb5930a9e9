// POSIX: the signal handler only writes a byte into a socket pair (async-signal-safe); a socket notifier
// on the window's thread reads it and closes the window.
#include <QtGlobal>

#ifndef Q_OS_WIN

#include <sys/socket.h>
#include <unistd.h>

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>

#include "app/quit_signals.h"

namespace {

int g_pipe[2] = {-1, -1};  // [0] written by the handler, [1] read on the window's thread

void OnQuitSignal(int) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

}  // namespace

void CloseOnQuitSignals(QWidget* window) {
    if (g_pipe[0] >= 0) return;
    // Non-blocking: a burst of signals that fills the socket must not hang the handler's thread.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) return;
    auto* notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char bytes[16];
        [[maybe_unused]] const ssize_t got = ::read(g_pipe[1], bytes, sizeof bytes);
        window->close();
    });
    struct sigaction action = {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

#endif
