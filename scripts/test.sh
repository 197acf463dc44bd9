#!/usr/bin/env bash
# Installs what is missing, then checks the sources (includes, translations:
# a second), builds and runs every test: the normal build with its tests and
# benchmarks, short fuzz runs of the core, and the whole suite again under
# address and undefined-behaviour sanitizers.
#   --quick   the source checks, the dev build and its tests only
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
quick=0
for arg in "$@"; do
    case "$arg" in
    --quick) quick=1 ;;
    *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
    esac
done
"$root/scripts/install-deps.sh"
jobs=$(nproc)
cd "$root"
cmake --preset dev >/dev/null

echo "== source checks: includes, translations"
python3 "$root/scripts/check-includes.py"
# Runs lupdate into temporary copies: the tracked .ts files stay as they are.
python3 "$root/scripts/check-translations.py" --build "$root/build"

echo "== build and test"
cmake --build --preset dev -j "$jobs"
ctest --preset dev -j "$jobs"
((quick)) && exit 0

echo "== benchmarks"
for b in "$root"/build/bench/bench_*; do
    [[ -f "$b" && -x "$b" ]] && "$b" --benchmark_min_time=0.2
done

echo "== fuzzing (short runs)"
"$root/scripts/fuzz.sh" "${ORVEL_FUZZ_SECONDS:-10}"

echo "== sanitizer build and test"
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"
