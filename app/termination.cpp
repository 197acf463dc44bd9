/*
 * Carries a signal out of its handler into the event loop through a pipe. onSignal records the
 * signal and writes one byte; the notifier set up by quitOnTerminationSignals then runs the hook
 * and quits as ordinary code, where Qt calls are allowed. g_signal stays set afterwards, which
 * lets endBySignal raise the same signal again.
 */
#include "app/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace orvel::app {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_signal = 0;

std::function<void()> &beforeQuit()
{
    static std::function<void()> hook;
    return hook;
}

void onSignal(int sig)
{
    // write and sigaction may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    if (g_signal == 0)
        g_signal = sig;
    // From now on any of the signals takes its default course.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigemptyset(&dfl.sa_mask);
    for (const int s : kSignals)
        ::sigaction(s, &dfl, nullptr);
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

} // namespace

void quitOnTerminationSignals()
{
    // A filled g_pipe marks a repeated call; if pipe2 fails, the signals keep their previous
    // handling.
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char buffer[16];
        // The read end is non-blocking, so the loop ends once the pipe is empty.
        while (::read(g_pipe[0], buffer, sizeof buffer) > 0) {
        }
        if (beforeQuit())
            beforeQuit()();
        QCoreApplication::quit();
    });
    struct sigaction sa {};
    sa.sa_handler = onSignal;
    ::sigemptyset(&sa.sa_mask);
    // No SA_RESTART: a blocking call returns with EINTR, and the event loop
    // gets to see the signal.
    sa.sa_flags = 0;
    for (const int sig : kSignals)
        ::sigaction(sig, &sa, nullptr);
}

void setBeforeQuit(std::function<void()> hook)
{
    beforeQuit() = std::move(hook);
}

int terminationSignal()
{
    return g_signal;
}

void endBySignal()
{
    if (const int sig = g_signal) {
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
}

} // namespace orvel::app
