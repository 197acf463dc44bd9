#!/usr/bin/env bash
# Starts the program under a virtual display and saves a screenshot of the
# whole screen: scripts/screenshot.sh OUT.png [SECONDS]
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
out=$(realpath -m "${1:-screenshot.png}")
wait_s=${2:-2}
cd "$here/documents"
xvfb-run -a -s "-screen 0 1024x768x24" bash -c "'$here/build/app/OrvelProject' & pid=\$!; sleep $wait_s; import -window root '$out'; kill \$pid"
echo "$out"
