#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and the address and undefined-
# behaviour sanitizers, and runs each for the given number of seconds
# (default 10): scripts/fuzz.sh 600 runs ten minutes a target.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-10}
"$root/scripts/install-deps.sh"
cd "$root"
cmake --preset fuzz -DORVEL_FUZZ_SECONDS="$seconds" >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
ctest --preset fuzz -j "$(nproc)"
