#!/usr/bin/env bash
# Builds and runs every test. Usage: test.sh [release|sanitize|tsan]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
bash "$root/scripts/build.sh" "$flavour"
export QT_QPA_PLATFORM=offscreen
if [ "$flavour" = sanitize ]; then
    export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
    export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
cd "$root/build/$flavour"
ctest --output-on-failure -j 2 --timeout 300
