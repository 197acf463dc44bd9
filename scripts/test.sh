#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the normal build
# with its tests and benchmarks, short fuzz runs of the core, and the whole
# suite again under address and undefined-behaviour sanitizers.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

echo "== build and test"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== benchmarks"
for b in "$root"/build/bench/bench_*; do
    [[ -f "$b" && -x "$b" ]] && "$b" --benchmark_min_time=0.2
done

echo "== fuzzing (short runs)"
"$root/scripts/fuzz.sh" "${ORVEL_FUZZ_SECONDS:-10}"

echo "== sanitizer build and test"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVEL_SANITIZE=ON >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"
