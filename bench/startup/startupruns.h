// What the start-up benchmarks share: starting a program quietly in a folder
// on a chosen platform, and running the program and its two floors (an empty
// chart window, and a window with one label in the title page's face)
// alternately, one warm-up run each, to print the medians and the program's
// ratios to the floors.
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

inline double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Starts `program` in `workdir` with this environment, but on `platform` and
// with `preload` (when given) as the only preloaded library and `extraEnv`
// ("NAME=value") added, its output thrown away. The child's pid, or -1 when it could not be started.
inline pid_t spawnQuietly(const char *program, const char *workdir, const char *platform, const char *preload,
                          const std::vector<std::string> &extraEnv = {})
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "LD_PRELOAD=", 11) != 0)
            env.emplace_back(*e);
    }
    env.emplace_back(std::string("QT_QPA_PLATFORM=") + platform);
    if (preload)
        env.emplace_back(std::string("LD_PRELOAD=") + preload);
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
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

// One figure of a run, as a column of the printed table.
struct Column {
    const char *heading;
    const char *unit;
    int decimals;
};

// What one run measured, in the order of the bench's columns.
using Figures = std::vector<double>;

// The program a start-up bench measures: the one built beside it, or the one
// named by --program=PATH (such as the package's release build).
inline const char *programUnderTest(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--program=", 10) == 0 && argv[i][10])
            return argv[i] + 10;
    }
    return ORVEL_PROGRAM;
}

// Runs the empty floor, the floor with a label and `program` alternately
// through `runOnce` (one warm-up run each, then `runs` counted rounds) and
// prints under `title` the medians of each column and the program's ratios
// to each floor. False, after a message naming the program, when a run fails.
inline bool compareWithFloors(const char *program, int runs, const char *bench, const char *title, const std::vector<Column> &columns,
                              const std::function<bool(const char *program, Figures &)> &runOnce)
{
    struct Subject {
        const char *name;
        const char *path;
        std::vector<std::vector<double>> figures;
        Figures medians;
    } subjects[] = {{"empty floor", ORVEL_FLOOR_PROGRAM, {}, {}},
                    {"label floor", ORVEL_FLOOR_LABEL_PROGRAM, {}, {}},
                    {"program", program, {}, {}}};

    for (Subject &s : subjects)
        s.figures.resize(columns.size());
    // One warm-up run each (page cache, font cache), then alternate.
    for (int round = -1; round < runs; ++round) {
        for (Subject &s : subjects) {
            Figures figures;
            if (!runOnce(s.path, figures) || figures.size() != columns.size()) {
                std::fprintf(stderr, "%s: %s did not start as expected\n", bench, s.path);
                return false;
            }
            if (round >= 0) {
                for (std::size_t c = 0; c < columns.size(); ++c)
                    s.figures[c].push_back(figures[c]);
            }
        }
    }
    for (Subject &s : subjects) {
        for (const std::vector<double> &column : s.figures)
            s.medians.push_back(median(column));
    }

    std::printf("%s, medians of %d alternating runs:\n  program: %s\n", title, runs, program);
    std::printf("  %-22s", "");
    for (const Column &c : columns)
        std::printf(" %16s", c.heading);
    std::printf("\n");
    for (const Subject &s : subjects) {
        std::printf("  %-22s", s.name);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.*f %s", columns[c].decimals, s.medians[c], columns[c].unit);
            std::printf(" %16s", cell);
        }
        std::printf("\n");
    }
    const Subject &measured = subjects[2];
    for (int f = 1; f >= 0; --f) {
        const Subject &floor = subjects[f];
        std::printf("  program / %-11s", floor.name);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            char cell[64] = "-";
            if (floor.medians[c] > 0)
                std::snprintf(cell, sizeof cell, "%.2f", measured.medians[c] / floor.medians[c]);
            std::printf(" %16s", cell);
        }
        std::printf("\n");
    }
    return true;
}

} // namespace startup
