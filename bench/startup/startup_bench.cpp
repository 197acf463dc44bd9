// Start-up benchmark: runs the floor program and the program alternately
// under the offscreen platform, each stopped at its first event-loop turn
// with its window shown, and prints the medians of wall time and peak
// resident memory and the program's ratios to the floor.
//
//   bench_startup [--runs=N]   (other --benchmark_* arguments are ignored)
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Sample {
    double seconds = 0;
    double mebibytes = 0;
};

bool runOnce(const char *program, const char *workdir, Sample &out)
{
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e) {
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0 && std::strncmp(*e, "LD_PRELOAD=", 11) != 0)
            env.emplace_back(*e);
    }
    env.emplace_back("QT_QPA_PLATFORM=offscreen");
    env.emplace_back(std::string("LD_PRELOAD=") + ORVEL_QUIT_AFTER_START);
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
    if (chdir(workdir) != 0)
        return false;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, envp.data());
    if (chdir(oldDir.c_str()) != 0)
        return false;
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    out.seconds = std::chrono::duration<double>(end - start).count();
    out.mebibytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return true;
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
    int runs = 9;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(7, std::atoi(argv[i] + 7));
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
            if (!runOnce(s.path, ORVEL_DOCUMENTS_DIR, sample)) {
                std::fprintf(stderr, "bench_startup: %s failed to start and stop\n", s.path);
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
    std::printf("Start-up to the first frame, median of %d runs (offscreen):\n", runs);
    std::printf("  %-8s %8.3f s  %7.1f MiB peak\n", "floor", floorWall, floorMem);
    std::printf("  %-8s %8.3f s  %7.1f MiB peak\n", "program", progWall, progMem);
    std::printf("  ratios   wall %.2f  memory %.2f\n", progWall / floorWall, progMem / floorMem);
    return 0;
}
