#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it in the folder of
# its documents, where it looks for them; its arguments (e.g. --lang en) go
# to the program.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
(cd "$root" && cmake --preset dev >/dev/null && cmake --build --preset dev --target OrvelProject)
cd "$root/documents"
exec "$root/build/app/OrvelProject" "$@"
