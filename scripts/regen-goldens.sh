#!/usr/bin/env bash
# Records the simulator's sessions anew and regenerates every expected replay output; review the diff
# (git diff tests/fixtures) and say in the commit why an expectation changed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/build.sh" release
tests="$root/build/release/tests"
export QT_QPA_PLATFORM=offscreen
ORV_SIM_RECORD=1 "$tests/test_sim" --gtest_filter='GoldenSession.*' > /dev/null
ORV_GOLDEN_REGEN=1 "$tests/test_golden" > /dev/null
git -C "$root" status --short -- tests/fixtures
