// Plotting into one graph window, one result after another, with value-axis
// maxima that jump between 0 and the top of the 32-bit range in both
// directions. Each iteration is one plot as the convolution page makes it:
// empty the graph, plot 16 points, then the chart's layout and a full
// drawing of the chart view.
#include "forms/Graphik.h"

#include <QApplication>
#include <QChartView>
#include <QPixmap>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <vector>

namespace {

using Values = std::vector<std::int32_t>;

// Axis maxima (largest value + 2, at least 0) in ascending order.
constexpr std::int64_t kMaxima[] = {0, 2, 8000, 65532, 2147483647};

// 16 values whose axis maximum is `top`: all at or below -2 for 0, else
// rising to top - 2 at the last index.
Values resultWithMaximum(std::int64_t top)
{
    Values y(16);
    for (std::size_t k = 0; k < y.size(); ++k) {
        if (top == 0)
            y[k] = -2 - static_cast<std::int32_t>(k);
        else
            y[k] = static_cast<std::int32_t>((top - 2) * static_cast<std::int64_t>(k + 1) / 16);
    }
    return y;
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void plotOnce(const Values &y, bool draw)
{
    GraphForm->EmptyGraph();
    GraphForm->Plot(y);
    QCoreApplication::processEvents(); // the chart's layout request
    if (draw) {
        QPixmap drawn = GraphForm->findChild<QChartView *>(QStringLiteral("Chart1"))->grab();
        benchmark::DoNotOptimize(drawn);
    }
}

// First argument 0: maxima cycle upwards 0, 2, 8000, 65532, 2^31-1, 0, 2,
// ...; 1: downwards 2^31-1, 65532, 8000, 2, 0, 2^31-1, ... Second argument
// 1: each plot also draws the whole chart view into a pixmap; 0: the plot
// and the chart's layout only.
void BM_PlotAxisMaxima(benchmark::State &state)
{
    std::vector<Values> results;
    for (std::int64_t top : kMaxima)
        results.push_back(resultWithMaximum(top));
    if (state.range(0) == 1)
        std::reverse(results.begin(), results.end());
    const bool draw = state.range(1) == 1;
    for (const Values &y : results) // once round, so that the first timed plot already follows a large jump
        plotOnce(y, draw);

    // The slowest single plot, by the clock and by this thread's processor
    // time (the latter unaffected by other programs on a busy machine).
    double worst = 0;
    double worstCpu = 0;
    std::size_t next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double startCpu = threadCpuMs();
        plotOnce(results[next], draw);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        worst = std::max(worst, took.count());
        worstCpu = std::max(worstCpu, threadCpuMs() - startCpu);
        next = (next + 1) % results.size();
    }
    state.counters["worst_ms"] = worst;
    state.counters["worst_cpu_ms"] = worstCpu;
}

} // namespace

BENCHMARK(BM_PlotAxisMaxima)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"downwards", "draw"})
    ->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    orvel::ui::BuildQueue queue;
    GraphForm = new TGraphForm(queue);
    GraphForm->ShowWindow();
    QCoreApplication::processEvents();

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    delete GraphForm;
    GraphForm = nullptr;
    return 0;
}
