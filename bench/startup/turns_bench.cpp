// Busy turns after the first frame: runs the program and its floors
// alternately with the turn recorder preloaded (see turn_recorder.cpp), which
// ticks a precise 1 ms timer from the event loop's first turn and keeps the
// gaps between ticks from the first frame to 3 s later. Prints the medians of
// the first frame's time from exec, the peak resident memory (VmHWM) at the
// first frame and 3 s later, the longest turn, the count of turns over 16 ms
// and the time spent in them.
//
//   bench_startup_turns [--runs=N] [--program=PATH] [--seconds=S] [--platform=xcb|offscreen] [--verbose]
//
// The platform is xcb when DISPLAY is set (run it under xvfb-run -a -s
// "-screen 0 1366x768x24"), offscreen otherwise. --verbose prints each run's
// turns over 16 ms, with when they began after the first frame and how much
// the resident set grew in each.
#include "startupruns.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

struct Options {
    int runs = 7;
    double seconds = 3;
    std::string platform;
    bool verbose = false;
};

// Waits up to `limit` for the child to end; kills it after that. True when
// it ended by itself with status 0.
bool awaitChild(pid_t pid, std::chrono::seconds limit)
{
    const Clock::time_point giveUp = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < giveUp) {
        const pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    return false;
}

bool runOnce(const Options &options, const std::string &outPath, const char *program, startup::Figures &out)
{
    std::remove(outPath.c_str());
    const auto spawned = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch());
    const std::vector<std::string> env = {
        "ORVEL_TURNS_OUT=" + outPath,
        "ORVEL_TURNS_SPAWNED=" + std::to_string(spawned.count()),
        "ORVEL_TURNS_SECONDS=" + std::to_string(options.seconds),
    };
    const pid_t pid =
        startup::spawnQuietly(program, ORVEL_DOCUMENTS_DIR, options.platform.c_str(), ORVEL_TURN_RECORDER, env);
    if (pid < 0)
        return false;
    const bool ended = awaitChild(pid, std::chrono::seconds(30 + static_cast<int>(options.seconds)));

    std::ifstream in(outPath);
    if (!in)
        return false;
    double firstFrame = 0, hwmFirst = 0, hwmLater = 0, longest = 0, busyMs = 0;
    int busyTurns = 0;
    std::ostringstream turns;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "first_frame_ms")
            fields >> firstFrame;
        else if (key == "hwm_first_kib")
            fields >> hwmFirst;
        else if (key == "hwm_later_kib")
            fields >> hwmLater;
        else if (key == "longest_ms")
            fields >> longest;
        else if (key == "turn") {
            double at = 0, gap = 0, grown = 0;
            fields >> at >> gap >> grown;
            ++busyTurns;
            busyMs += gap;
            char text[64];
            std::snprintf(text, sizeof text, " %.0f@%.0f(%+.1f)", gap, at, grown / 1024);
            turns << text;
        }
    }
    std::remove(outPath.c_str());
    if (options.verbose) {
        const char *name = std::strrchr(program, '/');
        std::printf("  %-16s first frame %.1f ms, turns over 16 ms (ms@ms after it(MiB resident added)):%s\n", name ? name + 1 : program,
                    firstFrame, turns.str().c_str());
    }
    if (!ended || hwmLater <= 0)
        return false;
    out = {firstFrame, hwmFirst / 1024, hwmLater / 1024, longest, double(busyTurns), busyMs};
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            options.runs = std::max(3, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            options.seconds = std::max(0.1, std::atof(argv[i] + 10));
        else if (std::strncmp(argv[i], "--platform=", 11) == 0)
            options.platform = argv[i] + 11;
        else if (std::strcmp(argv[i], "--verbose") == 0)
            options.verbose = true;
    }
    if (options.platform.empty()) {
        const char *display = std::getenv("DISPLAY");
        options.platform = display && *display ? "xcb" : "offscreen";
    }
    const std::string outPath = "/tmp/orvel-turns-" + std::to_string(getpid()) + ".txt";
    char title[128];
    std::snprintf(title, sizeof title, "The first %.1f s after the first frame (%s)", options.seconds,
                  options.platform.c_str());
    return startup::compareWithFloors(startup::programUnderTest(argc, argv), options.runs, "bench_startup_turns", title,
                                      {{"first frame", "ms", 1},
                                       {"VmHWM then", "MiB", 1},
                                       {"VmHWM later", "MiB", 1},
                                       {"longest turn", "ms", 1},
                                       {"turns > 16 ms", "", 0},
                                       {"in them", "ms", 0}},
                                      [&](const char *program, startup::Figures &figures) {
                                          return runOnce(options, outPath, program, figures);
                                      })
               ? 0
               : 1;
}
