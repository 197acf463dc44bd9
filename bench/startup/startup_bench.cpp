// Start-up benchmark: runs the floor programs and the program alternately
// under the offscreen platform, each stopped at its first event-loop turn
// with its window shown, and prints the medians of wall time and peak
// resident memory and the program's ratios to the floors.
//
//   bench_startup [--runs=N] [--program=PATH]   (other --benchmark_* arguments are ignored)
#include "startupruns.h"

#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

bool runOnce(const char *program, startup::Figures &out)
{
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = startup::spawnQuietly(program, ORVEL_DOCUMENTS_DIR, "offscreen", ORVEL_QUIT_AFTER_START);
    if (pid < 0)
        return false;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    const auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    out = {std::chrono::duration<double, std::milli>(end - start).count(), static_cast<double>(usage.ru_maxrss) / 1024.0};
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 9;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--runs=", 7) == 0)
            runs = std::max(7, std::atoi(argv[i] + 7));
    }
    return startup::compareWithFloors(startup::programUnderTest(argc, argv), runs, "bench_startup", "Start-up to the first frame (offscreen)",
                                      {{"wall", "ms", 1}, {"peak", "MiB", 1}}, runOnce)
               ? 0
               : 1;
}
