#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, address and undefined-behaviour sanitizers) into build/fuzz and
# runs each for the given seconds, two at a time. Prints one line per target; exits non-zero when any target
# found a crash, leak, time-out or sanitizer report, its reproducer left in build/fuzz/findings/<target>/.
# Usage: fuzz.sh [seconds] [target...]     (targets by name, e.g. can ini_file; all when none given)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
case "$seconds" in '' | *[!0-9]*) echo "seconds must be a whole number: $seconds" >&2; exit 2 ;; esac
dir="$root/build/fuzz"

bash "$root/scripts/install-deps.sh" fuzz
# shellcheck source=ccache-env.sh
source "$root/scripts/ccache-env.sh"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++ -DORV_FUZZ=ON -DORV_BUILD_TESTS=OFF
fi
cmake --build "$dir" --target fuzz_targets -j 2

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for program in "$dir"/fuzzers/*_fuzz; do
        name=$(basename "$program")
        targets+=("${name%_fuzz}")
    done
fi
for target in "${targets[@]}"; do
    [ -x "$dir/fuzzers/${target}_fuzz" ] || { echo "no such fuzz target: $target" >&2; exit 2; }
done

# Seeds from the golden sessions and the tests' tables, then the checked-in ones; the runs grow a copy under
# the build tree, so the checked-in corpus stays as it is.
bash "$root/scripts/fuzz-seed.sh" "$dir/seeds" >/dev/null
mkdir -p "$dir/logs"

run_one() {
    local target=$1
    local work="$dir/corpus/$target" findings="$dir/findings/$target"
    mkdir -p "$work"
    rm -rf "$findings"
    mkdir -p "$findings"
    for seeds in "$root/fuzz/corpus/$target" "$dir/seeds/$target"; do
        if [ -d "$seeds" ] && [ -n "$(ls -A "$seeds")" ]; then cp -n "$seeds"/* "$work"/ || true; fi
    done
    local rc=0
    # The outer limit only catches a target that never reaches libFuzzer's own end.
    UBSAN_OPTIONS=print_stacktrace=1 timeout --kill-after=10 $((seconds + 120)) \
        "$dir/fuzzers/${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
        -dict="$root/fuzz/orvantrix.dict" -artifact_prefix="$findings/" -print_final_stats=1 "$work" \
        >"$dir/logs/$target.log" 2>&1 || rc=$?
    echo "$rc" >"$dir/logs/$target.rc"
}

for target in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge 2 ]; do wait -n || true; done
    run_one "$target" &
done
wait

found=0
printf '%-20s %12s %8s %8s %8s  %s\n' target executions cov ft corpus finding
for target in "${targets[@]}"; do
    log="$dir/logs/$target.log"
    rc=$(cat "$dir/logs/$target.rc" 2>/dev/null || echo 1)
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
    stats=$(grep -E '^#[0-9]+' "$log" | tail -n 1 || true)
    cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$stats")
    ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$stats")
    corpus=$(find "$dir/corpus/$target" -type f | wc -l)
    if [ "$rc" -ne 0 ] || [ -n "$(ls -A "$dir/findings/$target")" ]; then
        finding="FOUND (exit $rc; $dir/findings/$target/, log $log)"
        found=1
    else
        finding=none
    fi
    printf '%-20s %12s %8s %8s %8s  %s\n' "$target" "${execs:--}" "${cov:--}" "${ft:--}" "$corpus" "$finding"
done
exit "$found"
