#!/usr/bin/env bash
# Builds the release program and the bench, runs the micro-benchmarks, the whole program on the drop-in
# simulator and the floor client, prints each figure beside its budget and writes them as JSON
# (build/bench/bench.json and docs/performance.json). See docs/performance.md.
#   BENCH_SECONDS   length of each whole-program window (default 60)
#   BENCH_MIN_TIME  Google Benchmark's minimum time per micro-benchmark in seconds (default 0.05)
#   BENCH_JOBS      parallel build jobs (default: the number of processors)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
dir="$root/build/release"
out="$root/build/bench"
seconds=${BENCH_SECONDS:-60}
min_time=${BENCH_MIN_TIME:-0.05}
jobs=${BENCH_JOBS:-$(nproc)}

bash "$root/scripts/install-deps.sh" bench
# shellcheck source=ccache-env.sh
source "$root/scripts/ccache-env.sh"
if [ ! -f "$dir/build.ninja" ]; then
    cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
else
    cmake "$dir" >/dev/null  # finds Google Benchmark when it was installed after the first configuration
fi
cmake --build "$dir" -j "$jobs" --target orvantrix-control ftd2xx orvantrix-sim orv-micro-bench \
    orv-whole-bench orv-floor-client orv-playback-bench
mkdir -p "$out"

echo "== micro-benchmarks"
QT_QPA_PLATFORM=offscreen "$dir/bench/orv-micro-bench" --benchmark_min_time="$min_time" \
    --benchmark_out="$out/micro.json" --benchmark_out_format=json

echo "== playback: a seek to the end of a one-hour recording"
QT_QPA_PLATFORM=offscreen "$dir/bench/orv-playback-bench" | tee "$out/playback.json"

echo "== whole program (${seconds} s windows)"
"$dir/bench/orv-whole-bench" --build "$dir" --seconds "$seconds" --out "$out/whole.json" >/dev/null

jq -n --slurpfile whole "$out/whole.json" --slurpfile micro "$out/micro.json" \
    --arg commit "$(git -C "$root" rev-parse --short HEAD 2>/dev/null || echo unknown)" \
    --arg branch "$(git -C "$root" rev-parse --abbrev-ref HEAD 2>/dev/null || echo unknown)" \
    --arg when "$(date -u +%Y-%m-%dT%H:%M:%SZ)" \
    --arg cpu "$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')" \
    --argjson cores "$(nproc)" -f "$root/bench/report.jq" >"$out/bench.json"
cp "$out/bench.json" "$root/docs/performance.json"

jq -r -f "$root/bench/table.jq" "$out/bench.json"
echo
echo "written: $out/bench.json (copy: docs/performance.json)"
