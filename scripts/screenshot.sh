#!/usr/bin/env bash
# Builds the program, starts it under a virtual display and saves a
# screenshot of the whole screen: scripts/screenshot.sh OUT.png [SECONDS]
# Prints the path of the picture.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-screenshot.png}")
wait_s=${2:-2}
[[ "$wait_s" =~ ^[0-9]+([.][0-9]+)?$ ]] || { echo "SECONDS must be a number: $wait_s" >&2; exit 2; }
cd "$root"
cmake --preset dev >/dev/null
cmake --build --preset dev --target OrvelProject >&2
cd "$root/documents"
# The paths reach the inner shell as its arguments, never as part of its
# text, so no name can be read as a command.
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" & pid=$!
    sleep "$3"
    import -window root "$2"; rc=$?
    kill "$pid"
    exit "$rc"
' screenshot "$root/build/app/OrvelProject" "$out" "$wait_s"
echo "$out"
