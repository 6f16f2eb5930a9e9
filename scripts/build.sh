#!/usr/bin/env bash
# Configures (once) and builds into build/<flavour>: everything, or only the targets named.
# Usage: build.sh [release|sanitize|tsan] [TARGET...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
flavour=${1:-release}
[ $# -gt 0 ] && shift
dir="$root/build/$flavour"
case "$flavour" in
    release) opts=(-DCMAKE_BUILD_TYPE=RelWithDebInfo) ;;
    sanitize) opts=(-DCMAKE_BUILD_TYPE=Debug -DORV_SANITIZE=ON) ;;
    tsan) opts=(-DCMAKE_BUILD_TYPE=Debug -DORV_TSAN=ON) ;;
    *) echo "unknown flavour: $flavour" >&2; exit 2 ;;
esac
bash "$root/scripts/install-deps.sh"
# shellcheck source=ccache-env.sh
source "$root/scripts/ccache-env.sh"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja "${opts[@]}"
fi
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
