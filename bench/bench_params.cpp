// The whole parameter check (conversion, inverse search, power table,
// decision) for moduli of every size: the inverse search must not grow
// linearly with M.
#include "core/params.h"
#include "paramcheck.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_CheckParameters(benchmark::State &state)
{
    const std::string m = std::to_string(state.range(0));
    orvel::LabState lab;
    for (auto _ : state) {
        orvel::ParamResult result = orvel::checkParameters(lab, "2", "16", m);
        benchmark::DoNotOptimize(result);
        benchmark::DoNotOptimize(lab);
    }
}

} // namespace

// 257 accepts; 65537 is the Fermat prime, 2147483646 shares the factor 2
// with N, and 2147483647 is the largest modulus there is. The inverse is
// found by Euclid's algorithm, so all should take about the same time.
BENCHMARK(BM_CheckParameters)
    ->Arg(257)
    ->Arg(65537)
    ->Arg(2147483646)
    ->Arg(2147483647)
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
