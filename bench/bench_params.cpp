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

// 257 accepts; 46341 is the largest modulus searched one i at a time and
// 46342 the smallest solved, the two slowest cases; 2147483647 is the
// largest modulus there is.
BENCHMARK(BM_CheckParameters)->Arg(257)->Arg(46341)->Arg(46342)->Arg(2147483647)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
