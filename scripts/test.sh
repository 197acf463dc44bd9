#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: the normal build,
# the same suite under address and undefined-behaviour sanitizers, and the
# benchmarks once.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
jobs=$(nproc)

echo "== build and test"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$jobs"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"

echo "== sanitizer build and test"
cmake -S "$root" -B "$root/build-asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DORVEL_SANITIZE=ON >/dev/null
cmake --build "$root/build-asan" -j "$jobs"
ctest --test-dir "$root/build-asan" --output-on-failure -j "$jobs"

if compgen -G "$root/build/bench/bench_*" >/dev/null; then
    echo "== benchmarks"
    for b in "$root"/build/bench/bench_*; do
        [[ -x "$b" ]] && "$b" --benchmark_min_time=0.2
    done
fi
