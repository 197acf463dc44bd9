// Start-up as a user sees it: under a real X server, the time from exec to
// the first top-level window the server maps, and the peak resident memory
// (VmHWM) of the program at that moment. The program and the floor (an empty
// chart window) are run alternately on the xcb platform, each killed as soon
// as its window is mapped; the medians and the program's ratios to the floor
// are printed.
//
//   bench_startup_map [--runs=N]   (other --benchmark_* arguments are ignored)
//
// Needs DISPLAY (run it under xvfb-run -a -s "-screen 0 1366x768x24"); without
// it the bench says so and succeeds, so that a run of every bench does not
// fail on a machine without a display.
#include <xcb/xcb.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

struct Sample {
    double seconds = 0;
    double mebibytes = 0;
};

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

std::vector<std::string> childEnvironment()
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "LD_PRELOAD=", 11) != 0)
            env.emplace_back(*e);
    }
    env.emplace_back("QT_QPA_PLATFORM=xcb");
    return env;
}

void endChild(pid_t pid)
{
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
}

// Starts program in workdir and waits for the first MapNotify of a
// top-level (not override-redirect) window below the root.
bool runOnce(xcb_connection_t *c, const char *program, const char *workdir, Sample &out)
{
    std::vector<std::string> env = childEnvironment();
    std::vector<char *> envp;
    for (std::string &s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string prog = program;
    char *argv[] = {prog.data(), nullptr};

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    // Events left from an earlier run are not this run's.
    while (xcb_generic_event_t *e = xcb_poll_for_event(c))
        std::free(e);

    const std::string oldDir = [] {
        char buf[4096];
        return std::string(getcwd(buf, sizeof buf) ? buf : ".");
    }();
    if (chdir(workdir) != 0)
        return false;
    const Clock::time_point start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (chdir(oldDir.c_str()) != 0 || rc != 0) {
        if (rc == 0)
            endChild(pid);
        return false;
    }

    const Clock::time_point giveUp = start + std::chrono::seconds(30);
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    while (Clock::now() < giveUp) {
        while (xcb_generic_event_t *e = xcb_poll_for_event(c)) {
            const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY &&
                                !reinterpret_cast<xcb_map_notify_event_t *>(e)->override_redirect;
            std::free(e);
            if (mapped) {
                const Clock::time_point shown = Clock::now();
                out.mebibytes = peakResidentMiB(pid);
                out.seconds = std::chrono::duration<double>(shown - start).count();
                endChild(pid);
                return out.mebibytes > 0;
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

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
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

    struct Subject {
        const char *name;
        const char *path;
        std::vector<double> seconds, mebibytes;
    } subjects[] = {{"floor", ORVEL_FLOOR_PROGRAM, {}, {}}, {"program", ORVEL_PROGRAM, {}, {}}};

    // One warm-up run each (page cache, font cache), then alternate.
    for (int round = -1; round < runs; ++round) {
        for (Subject &s : subjects) {
            Sample sample;
            if (!runOnce(c.get(), s.path, ORVEL_DOCUMENTS_DIR, sample)) {
                std::fprintf(stderr, "bench_startup_map: %s showed no window\n", s.path);
                return 1;
            }
            if (round >= 0) {
                s.seconds.push_back(sample.seconds);
                s.mebibytes.push_back(sample.mebibytes);
            }
        }
    }
    const double floorWall = median(subjects[0].seconds), floorMem = median(subjects[0].mebibytes);
    const double progWall = median(subjects[1].seconds), progMem = median(subjects[1].mebibytes);
    std::printf("Start-up to the first mapped window, median of %d runs (xcb, DISPLAY=%s):\n", runs, display);
    std::printf("  %-8s %8.3f s  %7.1f MiB VmHWM\n", "floor", floorWall, floorMem);
    std::printf("  %-8s %8.3f s  %7.1f MiB VmHWM\n", "program", progWall, progMem);
    std::printf("  ratios   wall %.2f  memory %.2f\n", progWall / floorWall, progMem / floorMem);
    return 0;
}
