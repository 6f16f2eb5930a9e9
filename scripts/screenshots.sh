#!/usr/bin/env bash
# Builds the program and saves pictures of its main window, its GPS, sensor and CAN tabs while polling, the
# status line while recording, the playback bar, its trend window, the installation check list with the first
# page of its report (pdftoppm) and its About window into docs/screenshots, under a virtual X display; then
# the inputs tab in English and the CAN tab at a scale of 200 %.
# "screenshots.sh check": the check list's pictures only; "en" or "scaled": that one picture only.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" release
mkdir -p "$root/docs/screenshots"
take() {
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 $1x24" \
        "$root/build/release/tests/orv-screenshots" "$root/docs/screenshots" "${@:2}"
}
case "${1:-}" in
    scaled) QT_SCALE_FACTOR=2 take 2560x2048 scaled ;;
    ?*) take 1280x1024 "$@" ;;
    *)
        take 1280x1024
        take 1280x1024 en
        QT_SCALE_FACTOR=2 take 2560x2048 scaled
        ;;
esac
