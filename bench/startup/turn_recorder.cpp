// Preloaded into a program under measurement: from the first turn of its
// event loop a precise 1 ms timer ticks, and the gap between two ticks is how
// long the loop was busy in between. From the first frame (the first turn
// that finds a top-level window exposed, and so painted) to `seconds` later
// it keeps every gap; then it writes what it saw to the file the bench names
// and quits the event loop. The program itself runs unchanged.
//
// Environment, set by bench_startup_turns:
//   ORVEL_TURNS_OUT      the file to write (nothing is measured without it)
//   ORVEL_TURNS_SPAWNED  steady-clock nanoseconds at which the bench started
//                        the program, so that the first frame is timed from exec
//   ORVEL_TURNS_SECONDS  how long to watch after the first frame (default 3)
//
// The file holds "key value" lines: first_frame_ms, hwm_first_kib,
// hwm_later_kib, then one "turn <ms after first frame> <gap ms>" line per
// gap over 16 ms and longest_ms.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kBusyMs = 16.0;

// The peak resident set of this process so far, in KiB (0 when unreadable).
long peakResidentKiB()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return 0;
    char line[256];
    long kib = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmHWM:", 6) == 0) {
            kib = std::strtol(line + 6, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kib;
}

double millis(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Recorder {
    std::string out;
    Clock::time_point spawned{};
    bool haveSpawned = false;
    Clock::duration watch = std::chrono::seconds(3);

    QTimer timer;
    bool framed = false;
    Clock::time_point firstFrame{};
    Clock::time_point lastTick{};
    long hwmFirst = 0;
    std::vector<std::pair<double, double>> busy; // (at, gap) in ms
    double longest = 0;

    void tick()
    {
        const Clock::time_point now = Clock::now();
        if (!framed) {
            for (QWindow *w : QGuiApplication::topLevelWindows()) {
                if (w->isExposed()) {
                    framed = true;
                    firstFrame = now;
                    hwmFirst = peakResidentKiB();
                    break;
                }
            }
            lastTick = now;
            return;
        }
        const double gap = millis(now - lastTick);
        longest = std::max(longest, gap);
        if (gap > kBusyMs)
            busy.emplace_back(millis(lastTick - firstFrame), gap);
        lastTick = now;
        if (now - firstFrame >= watch)
            finish();
    }

    void finish()
    {
        timer.stop();
        if (std::FILE *f = std::fopen(out.c_str(), "w")) {
            std::fprintf(f, "first_frame_ms %.3f\n", haveSpawned ? millis(firstFrame - spawned) : 0.0);
            std::fprintf(f, "hwm_first_kib %ld\n", hwmFirst);
            std::fprintf(f, "hwm_later_kib %ld\n", peakResidentKiB());
            std::fprintf(f, "longest_ms %.3f\n", longest);
            for (const auto &[at, gap] : busy)
                std::fprintf(f, "turn %.3f %.3f\n", at, gap);
            std::fclose(f);
        }
        QCoreApplication::quit();
    }
};

Recorder *recorder = nullptr;

void arm()
{
    const char *out = std::getenv("ORVEL_TURNS_OUT");
    if (!out || !*out || recorder)
        return;
    recorder = new Recorder; // lives until the process ends
    recorder->out = out;
    if (const char *spawned = std::getenv("ORVEL_TURNS_SPAWNED")) {
        recorder->spawned = Clock::time_point(std::chrono::nanoseconds(std::strtoll(spawned, nullptr, 10)));
        recorder->haveSpawned = true;
    }
    if (const char *seconds = std::getenv("ORVEL_TURNS_SECONDS"))
        recorder->watch = std::chrono::milliseconds(static_cast<long>(std::strtod(seconds, nullptr) * 1000));
    recorder->timer.setTimerType(Qt::PreciseTimer);
    recorder->timer.setInterval(1);
    QObject::connect(&recorder->timer, &QTimer::timeout, [] { recorder->tick(); });
    // The first tick comes from the event loop's first turn.
    QTimer::singleShot(0, [] {
        recorder->lastTick = Clock::now();
        recorder->timer.start();
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(arm)
