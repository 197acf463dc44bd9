#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the folder of
# its documents, where it looks for them.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" --target OrvelProject
cd "$root/documents"
exec "$root/build/app/OrvelProject"
