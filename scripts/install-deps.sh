#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing. Usage:
# install-deps.sh [fuzz|bench]
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config ccache
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools libgl1-mesa-dev libudev-dev
    libgtest-dev googletest
    xvfb xauth fonts-dejavu-core libxcb1-dev poppler-utils
    debhelper dpkg-dev fakeroot lintian desktop-file-utils appstream
    python3
)
# install-deps.sh fuzz: also the fuzz build's compiler and libFuzzer; install-deps.sh bench: Google
# Benchmark and a JSON tool for scripts/bench.sh.
case "${1:-}" in
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    bench) packages+=(libbenchmark-dev jq) ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
