#!/usr/bin/env bash
# Builds and starts the program on the built-in tracker simulator (a drop-in libftd2xx.so that it loads as
# FTDI's driver library). ORV_REAL_DRIVER=1 skips the simulator, for a real tracker. Arguments go to the
# program (--driver=kernel, --trace FILE, --help).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" release
dir="$root/build/release"
if [ "${ORV_REAL_DRIVER:-0}" != 1 ] && [ -f "$dir/simlib/libftd2xx.so" ]; then
    export LD_LIBRARY_PATH="$dir/simlib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
    echo "Running on the tracker simulator; control it with $dir/sim/orvantrix-sim"
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found; starting under a virtual X display (xvfb-run)."
    exec xvfb-run -a "$dir/src/orvantrix-control" "$@"
fi
exec "$dir/src/orvantrix-control" "$@"
