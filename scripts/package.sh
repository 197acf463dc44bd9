#!/usr/bin/env bash
# Builds the Debian package into build-package/: installs what is missing,
# builds the program for /usr (with its compressed changelog and manual
# pages), runs cpack and checks the package with lintian. Prints only the
# path of the package; everything else goes to standard error.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
{
    "$root/scripts/install-deps.sh"
    cd "$root"
    cmake --preset package
    cmake --build --preset package
    rm -f "$root"/build-package/*.deb
    (cd "$root/build-package" && cpack -G DEB)
} >&2
debs=("$root"/build-package/*.deb)
((${#debs[@]} == 1)) && [[ -f "${debs[0]}" ]] || { echo "expected one package, found: ${debs[*]}" >&2; exit 1; }
lintian --fail-on error "${debs[0]}" >&2
echo "${debs[0]}"
