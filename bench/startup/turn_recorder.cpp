// Preloaded into a program under measurement: from the first turn of its
// event loop a precise 1 ms timer ticks, and the gap between two ticks is how
// long the loop was busy in between. From the first frame to `seconds` later
// it keeps every gap; then it writes what it saw to the file the bench names
// and quits the event loop. The program itself runs unchanged.
//
// The first frame ends when the event that paints the first widget of an
// exposed window has been handled (widgets paint and flush the window's
// frame within it): an event posted from an application filter as the first
// paint event arrives runs right after that, before anything the painting
// itself posts (such as work put off until the first frame).
//
// Environment, set by bench_startup_turns:
//   ORVEL_TURNS_OUT      the file to write (nothing is measured without it)
//   ORVEL_TURNS_SPAWNED  steady-clock nanoseconds at which the bench started
//                        the program, so that the first frame is timed from exec
//   ORVEL_TURNS_SECONDS  how long to watch after the first frame (default 3;
//                        0 ends the program right at its first frame)
//   ORVEL_TURNS_SMAPS    when set, /proc/self/smaps is copied to this path
//                        with "-first" and "-later" appended, at the first
//                        frame and at the end (for finding what the memory is)
//
// The file holds "key value" lines: first_frame_ms, hwm_first_kib,
// hwm_later_kib, longest_ms, then one "turn <ms after first frame> <gap ms>
// <KiB the resident set grew by in it>" line per gap over 16 ms.
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <unistd.h>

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

void copySmaps(const std::string &prefix, const char *suffix)
{
    if (prefix.empty())
        return;
    std::FILE *in = std::fopen("/proc/self/smaps", "r");
    std::FILE *out = std::fopen((prefix + suffix).c_str(), "w");
    char buf[65536];
    std::size_t n = 0;
    while (in && out && (n = std::fread(buf, 1, sizeof buf, in)) > 0)
        std::fwrite(buf, 1, n, out);
    if (in)
        std::fclose(in);
    if (out)
        std::fclose(out);
}

// The resident set now, in KiB, from /proc/self/statm (cheap to read on
// every tick).
long residentKiB()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    if (!statm)
        return 0;
    long size = 0, resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &size, &resident);
    std::fclose(statm);
    static const long pageKiB = sysconf(_SC_PAGESIZE) / 1024;
    return read == 2 ? resident * pageKiB : 0;
}

double millis(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Recorder;
Recorder *recorder = nullptr;

// Watches the application's paint events for the first frame.
class FrameWatch : public QObject {
public:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool posted_ = false;
};

struct Recorder {
    std::string out;
    std::string smaps;
    Clock::time_point spawned{};
    bool haveSpawned = false;
    Clock::duration watch = std::chrono::seconds(3);

    QTimer timer;
    FrameWatch frameWatch;
    bool framed = false;
    Clock::time_point firstFrame{};
    Clock::time_point lastTick{};
    long hwmFirst = 0;
    long lastResident = 0;
    struct Busy {
        double at, gap; // ms
        long grown;     // KiB of resident set the turn added
    };
    std::vector<Busy> busy;
    double longest = 0;

    // Called right after an exposed top-level window has painted.
    void frameShown()
    {
        if (framed)
            return;
        framed = true;
        firstFrame = Clock::now();
        hwmFirst = peakResidentKiB();
        copySmaps(smaps, "-first");
        QCoreApplication::instance()->removeEventFilter(&frameWatch);
        // The gaps count from the frame on.
        lastTick = firstFrame;
        lastResident = residentKiB();
        if (watch <= Clock::duration::zero())
            finish();
    }

    void tick()
    {
        const Clock::time_point now = Clock::now();
        if (!framed) {
            lastTick = now;
            return;
        }
        const double gap = millis(now - lastTick);
        const long resident = residentKiB();
        longest = std::max(longest, gap);
        if (gap > kBusyMs)
            busy.push_back({millis(lastTick - firstFrame), gap, resident - lastResident});
        lastTick = now;
        lastResident = resident;
        if (now - firstFrame >= watch)
            finish();
    }

    void finish()
    {
        timer.stop();
        copySmaps(smaps, "-later");
        if (std::FILE *f = std::fopen(out.c_str(), "w")) {
            std::fprintf(f, "first_frame_ms %.3f\n", haveSpawned ? millis(firstFrame - spawned) : 0.0);
            std::fprintf(f, "hwm_first_kib %ld\n", hwmFirst);
            std::fprintf(f, "hwm_later_kib %ld\n", peakResidentKiB());
            std::fprintf(f, "longest_ms %.3f\n", longest);
            for (const Busy &b : busy)
                std::fprintf(f, "turn %.3f %.3f %ld\n", b.at, b.gap, b.grown);
            std::fclose(f);
        }
        QCoreApplication::quit();
    }
};

bool FrameWatch::eventFilter(QObject *watched, QEvent *event)
{
    // The first paint of a widget: the frame it belongs to is flushed by
    // the time the event that painted it has been handled.
    if (event->type() == QEvent::Paint && watched->isWidgetType() && !posted_) {
        posted_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                for (QWindow *w : QGuiApplication::topLevelWindows()) {
                    if (w->isExposed()) {
                        recorder->frameShown();
                        return;
                    }
                }
                posted_ = false; // painted off screen: wait for the next paint
            },
            Qt::QueuedConnection);
    }
    return false;
}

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
    if (const char *smaps = std::getenv("ORVEL_TURNS_SMAPS"))
        recorder->smaps = smaps;
    if (const char *seconds = std::getenv("ORVEL_TURNS_SECONDS"))
        recorder->watch = std::chrono::milliseconds(static_cast<long>(std::strtod(seconds, nullptr) * 1000));
    recorder->timer.setTimerType(Qt::PreciseTimer);
    recorder->timer.setInterval(1);
    QObject::connect(&recorder->timer, &QTimer::timeout, [] { recorder->tick(); });
    QCoreApplication::instance()->installEventFilter(&recorder->frameWatch);
    // The first tick comes from the event loop's first turn.
    QTimer::singleShot(0, [] {
        recorder->lastTick = Clock::now();
        recorder->timer.start();
    });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(arm)
