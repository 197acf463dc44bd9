// Start-up as a user sees it: under a real X server, the time from exec to
// the first top-level window the server maps, and the peak resident memory
// (VmHWM) of the program at that moment. The program and its floors (an
// empty chart window, a window with one label) are run alternately on the
// xcb platform, each killed as soon as its window is mapped; the medians and
// the program's ratios to the floors are printed.
//
//   bench_startup_map [--runs=N] [--program=PATH]   (other --benchmark_* arguments are ignored)
//
// Needs DISPLAY (run it under xvfb-run -a -s "-screen 0 1366x768x24"); without
// it the bench says so and succeeds, so that a run of every bench does not
// fail on a machine without a display.
#include "startupruns.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

struct XcbDeleter {
    void operator()(xcb_connection_t *c) const { xcb_disconnect(c); }
};
using Connection = std::unique_ptr<xcb_connection_t, XcbDeleter>;

// The peak resident set of a running process, in MiB (0 when unreadable).
double peakResidentMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtod(line.c_str() + 6, nullptr) / 1024.0; // kB
    }
    return 0;
}

void endChild(pid_t pid)
{
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Starts program in the documents' folder and waits for the first MapNotify of a
// top-level (not override-redirect) window below the root.
bool runOnce(xcb_connection_t *c, const char *program, startup::Figures &out)
{
    // Events left from an earlier run are not this run's.
    while (xcb_generic_event_t *e = xcb_poll_for_event(c))
        std::free(e);

    const Clock::time_point start = Clock::now();
    const pid_t pid = startup::spawnQuietly(program, ORVEL_DOCUMENTS_DIR, "xcb", nullptr);
    if (pid < 0)
        return false;

    const Clock::time_point giveUp = start + std::chrono::seconds(30);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Clock::now() < giveUp) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                !reinterpret_cast<xcb_map_notify_event_t *>(e)->override_redirect;
            std::free(e);
            if (mapped) {
                const Clock::time_point shown = Clock::now();
                const double mebibytes = peakResidentMiB(pid);
                out = {std::chrono::duration<double, std::milli>(shown - start).count(), mebibytes};
                endChild(pid);
                return mebibytes > 0;
            }
        }
        if (xcb_connection_has_error(c))
            break;
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return false; // ended without showing a window
        poll(&fd, 1, 100);
    }
    endChild(pid);
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 11;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(3, std::atoi(argv[i] + 7));
    }
    const char *display = std::getenv("DISPLAY");
    if (!display || !*display) {
        std::printf("bench_startup_map: no DISPLAY, skipped (run it under xvfb-run)\n");
        return 0;
    }
    int screenNumber = 0;
    Connection c(xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(c.get())) {
        std::fprintf(stderr, "bench_startup_map: cannot connect to the X server %s\n", display);
        return 1;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.get()));
    for (int i = 0; i < screenNumber && it.rem; ++i)
        xcb_screen_next(&it);
    const uint32_t mask[] = {XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY};
    xcb_generic_error_t *err =
        xcb_request_check(c.get(), xcb_change_window_attributes_checked(c.get(), it.data->root, XCB_CW_EVENT_MASK, mask));
    if (err) {
        std::free(err);
        std::fprintf(stderr, "bench_startup_map: cannot watch the root window\n");
        return 1;
    }

    const std::string title = std::string("Start-up to the first mapped window (xcb, DISPLAY=") + display + ")";
    return startup::compareWithFloors(startup::programUnderTest(argc, argv), runs, "bench_startup_map", title.c_str(),
                                      {{"first window", "ms", 1}, {"VmHWM", "MiB", 1}},
                                      [&c](const char *program, startup::Figures &figures) {
                                          return runOnce(c.get(), program, figures);
                                      })
               ? 0
               : 1;
}
