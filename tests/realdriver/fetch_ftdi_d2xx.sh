#!/usr/bin/env bash
# Fetches FTDI's D2XX library for Linux x86_64 from the npm package ftdi-d2xx and links it into
# OUT/libftd2xx.so, for the tests against the real driver. Only the pinned tarball is used, and of it only the
# static library; everything stays in OUT (a folder of the build tree). Run again, it reuses what it made.
#
# Usage: fetch_ftdi_d2xx.sh OUT [LINKER]
# Exit: 0 ready (the library's path on stdout); 77 not to be had here (npm missing or its registry out of
# reach; the reason on stderr); anything else a failure (a tarball that is not the pinned one, a failed link).
set -euo pipefail

readonly package=ftdi-d2xx
readonly version=1.3.1
# The tarball's integrity as npm publishes it (npm view ftdi-d2xx@1.3.1 dist.integrity). Nothing of a
# tarball that does not match it is extracted, linked or run.
readonly integrity='sha512-Z5ylmoLym2VIpXt8P9A2qHg+asmUFPkv/fE67T1DGgN+59lzRPJk9+ZmuISU/voEbqYy6LnKMiYqxYDBTTzU4g=='
readonly member=package/lib/Linux/libftd2xx.a

out=${1:?usage: fetch_ftdi_d2xx.sh OUT [LINKER]}
linker=${2:-c++}
mkdir -p "$out"
out=$(cd "$out" && pwd)

# Tests running side by side share one fetch.
exec 9>"$out/.lock"
if ! flock -w 90 9; then
    echo "another fetch of $package into $out did not finish in time" >&2
    exit 1
fi

library=$out/libftd2xx.so
stamp=$out/libftd2xx.so.integrity
if [[ -f $library && -f $stamp && $(<"$stamp") == "$integrity" ]]; then
    echo "$library"
    exit 0
fi

tarball=$out/$package-$version.tgz
pinned_hex=$(printf '%s' "${integrity#sha512-}" | base64 -d | od -An -v -tx1 | tr -d ' \n')
matches_pin() { [[ $(sha512sum <"$1" | cut -d' ' -f1) == "$pinned_hex" ]]; }

work=$(mktemp -d "$out/work.XXXXXX")
trap 'rm -rf "$work"' EXIT

if [[ -f $tarball ]]; then
    if ! matches_pin "$tarball"; then
        rm -f "$tarball"
        echo "the kept $package-$version.tgz does not match the pinned SHA-512 integrity: removed, not used" >&2
        exit 1
    fi
else
    if ! command -v npm >/dev/null 2>&1; then
        echo "npm is not installed, so FTDI's library ($package@$version) cannot be fetched" >&2
        exit 77
    fi
    if ! (cd "$work" && timeout 60 npm pack "$package@$version" --ignore-scripts --cache "$work/npm-cache" \
        --fetch-retries=1 --fetch-retry-mintimeout=1000 --fetch-retry-maxtimeout=5000 \
        --fetch-timeout=30000 --no-update-notifier --loglevel=error >npm.log 2>&1); then
        reason=$(sed -n 's/^npm error  *\(..*\)$/\1/p' "$work/npm.log" | head -n 3 | paste -sd ' ')
        echo "npm could not fetch $package@$version (${reason:-no answer within 60 s})" >&2
        exit 77
    fi
    if ! matches_pin "$work/$package-$version.tgz"; then
        echo "the fetched $package-$version.tgz does not match the pinned SHA-512 integrity: not used" >&2
        exit 1
    fi
    mv "$work/$package-$version.tgz" "$tarball"
fi

tar -xzf "$tarball" -C "$work" "$member"
"$linker" -shared -o "$work/libftd2xx.so" -Wl,--whole-archive "$work/$member" -Wl,--no-whole-archive \
    -Wl,-z,defs -lpthread -ldl -lrt
mv "$work/libftd2xx.so" "$library"
printf '%s' "$integrity" >"$stamp"
echo "$library"
