// What the two start-up benchmarks share: starting a program quietly in a
// folder on a chosen platform, and running the program and the floor (an
// empty chart window) alternately, one warm-up run each, to print the
// medians and the program's ratios to the floor.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

extern char **environ;

namespace startup {

struct Sample {
    double seconds = 0;
    double mebibytes = 0;
};

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Starts `program` in `workdir` with this environment, but on `platform` and
// with `preload` (when given) as the only preloaded library, its output
// thrown away. The child's pid, or -1 when it could not be started.
inline pid_t spawnQuietly(const char *program, const char *workdir, const char *platform, const char *preload)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "LD_PRELOAD=", 11) != 0)
            env.emplace_back(*e);
    }
    env.emplace_back(std::string("QT_QPA_PLATFORM=") + platform);
    if (preload)
        env.emplace_back(std::string("LD_PRELOAD=") + preload);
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
    const std::string oldDir = [] {
        char buf[4096];
        return std::string(getcwd(buf, sizeof buf) ? buf : ".");
    }();
    pid_t pid = -1;
    if (chdir(workdir) == 0) {
        if (posix_spawn(&pid, program, &actions, nullptr, argv, envp.data()) != 0)
            pid = -1;
        // The bench cannot go on from another folder.
        if (chdir(oldDir.c_str()) != 0 && pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            pid = -1;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Runs the floor and the program alternately through `runOnce` (one warm-up
// run each, then `runs` counted rounds) and prints under `title` the medians
// and the ratios; `memory` names what the memory figure is. False, after a
// message naming the program, when a run fails.
inline bool compareWithFloor(int runs, const char *bench, const char *title, const char *memory,
                             const std::function<bool(const char *program, Sample &)> &runOnce)
{
    struct Subject {
        const char *name;
        const char *path;
        std::vector<double> seconds, mebibytes;
    } subjects[] = {{"floor", ORVEL_FLOOR_PROGRAM, {}, {}}, {"program", ORVEL_PROGRAM, {}, {}}};

    // One warm-up run each (page cache, font cache), then alternate.
    for (int round = -1; round < runs; ++round) {
        for (Subject &s : subjects) {
            Sample sample;
            if (!runOnce(s.path, sample)) {
                std::fprintf(stderr, "%s: %s did not start as expected\n", bench, s.path);
                return false;
            }
            if (round >= 0) {
                s.seconds.push_back(sample.seconds);
                s.mebibytes.push_back(sample.mebibytes);
            }
        }
    }
    const double floorWall = median(subjects[0].seconds), floorMem = median(subjects[0].mebibytes);
    const double progWall = median(subjects[1].seconds), progMem = median(subjects[1].mebibytes);
    std::printf("%s, median of %d runs:\n", title, runs);
    std::printf("  %-8s %8.3f s  %7.1f MiB %s\n", "floor", floorWall, floorMem, memory);
    std::printf("  %-8s %8.3f s  %7.1f MiB %s\n", "program", progWall, progMem, memory);
    std::printf("  ratios   wall %.2f  memory %.2f\n", progWall / floorWall, progMem / floorMem);
    return true;
}

} // namespace startup
