#!/usr/bin/env bash
# Builds the Debian package into build-package/: installs what is missing,
# builds the program for /usr (with its compressed changelog and manual
# pages), runs cpack and checks the package with lintian.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build-package" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DORVEL_TESTS=OFF -DORVEL_BENCH=OFF >/dev/null
cmake --build "$root/build-package"
(cd "$root/build-package" && cpack -G DEB)
deb=$(ls "$root"/build-package/*.deb)
lintian --fail-on error "$deb"
echo "$deb"
