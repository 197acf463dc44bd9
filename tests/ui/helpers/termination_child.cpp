// A small program for the termination test: it handles termination signals
// the way the program does, prints "ready" and blocks its one thread in a
// read from an empty pipe. "once": an interrupted read gives up and the
// event loop runs; "retry": the read is retried, so only a signal's default
// course can end the program.
//
//   termination_child once|retry
#include "app/termination.h"

#include <QCoreApplication>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    const bool retry = std::strcmp(argv[1], "retry") == 0;
    orvel::app::quitOnTerminationSignals();
    int fds[2];
    if (::pipe(fds) != 0)
        return 2;
    std::printf("ready\n");
    std::fflush(stdout);
    char c = 0;
    ssize_t n = 0;
    do {
        n = ::read(fds[0], &c, 1);
    } while (n < 0 && errno == EINTR && retry);
    const int rc = QCoreApplication::exec();
    orvel::app::endBySignal();
    return rc == 0 ? 3 : rc;
}
