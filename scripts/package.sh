#!/usr/bin/env bash
# Builds the Debian package into build-package/: installs what is missing,
# builds the program for /usr and runs cpack.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-package" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DORVEL_TESTS=OFF -DORVEL_BENCH=OFF >/dev/null
cmake --build "$root/build-package" --target OrvelProject
(cd "$root/build-package" && cpack -G DEB)
ls "$root"/build-package/*.deb
