#!/usr/bin/env bash
# Builds the program and saves pictures of its main window, its GPS, sensor and CAN tabs while polling, the
# status line while recording, the playback bar, its trend window, the installation check list with the first
# page of its report (pdftoppm) and its About window into docs/screenshots, under a virtual X display.
# "screenshots.sh check": the check list's pictures only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" release
mkdir -p "$root/docs/screenshots"
QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" \
    "$root/build/release/tests/orv-screenshots" "$root/docs/screenshots" "$@"
