#!/usr/bin/env bash
# Fault soak: the program polls every group on the drop-in simulator while faults, unplugs, input changes and
# key touches arrive at random, reproducibly from a seed. Afterwards it must close within 3 s with status 0,
# its settings file must hold the selections it started with, it must be polling again after the last plug,
# and on the sanitizer build nothing may have been reported. Resident memory is measured, not judged.
# Usage: soak.sh MINUTES [--flavour release|sanitize] [--seed N]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

usage() {
    echo "usage: soak.sh MINUTES [--flavour release|sanitize] [--seed N]" >&2
    exit 2
}

minutes=""
flavour=release
seed=""
while [ $# -gt 0 ]; do
    case "$1" in
        --flavour) [ $# -ge 2 ] || usage; flavour=$2; shift 2 ;;
        --flavour=*) flavour=${1#*=}; shift ;;
        --seed) [ $# -ge 2 ] || usage; seed=$2; shift 2 ;;
        --seed=*) seed=${1#*=}; shift ;;
        -h | --help) usage ;;
        *) [ -z "$minutes" ] || usage; minutes=$1; shift ;;
    esac
done
[[ "$minutes" =~ ^[1-9][0-9]*$ ]] || usage
case "$flavour" in release | sanitize) ;; *) usage ;; esac
[ -n "$seed" ] || seed=$(date +%s)
[[ "$seed" =~ ^[0-9]{1,18}$ ]] || usage
RANDOM=$((seed % 2147483648))

# Only what the soak runs: the program, the drop-in driver and its control tool.
bash "$root/scripts/build.sh" "$flavour" orvantrix-control ftd2xx orvantrix-sim
build="$root/build/$flavour"
simtool="$build/sim/orvantrix-sim"

stamp=$(date -u +%Y%m%dT%H%M%SZ)
run="$root/build/soak/$stamp-$flavour"
mkdir -p "$run/app" "$run/config"
runtime=$(mktemp -d "${TMPDIR:-/tmp}/orvantrix-soak-XXXXXX")  # private (0700): the lock and the control socket
echo "soak: $minutes min, $flavour build, seed $seed; run directory $run"

# The program reads its settings beside itself: a private copy with every group selected and polling started
# automatically, so the soak neither reads nor changes the user's settings.
cp "$build/src/orvantrix-control" "$run/app/"
selections="1,1,1,1,1"
printf '[COMMON]\r\nMainForm=100,100,800,560,%s\r\n' "$selections" >"$run/app/Velmorabench.ini"

pid=""
cleanup() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    fi
    rm -rf "$runtime"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

(
    export LD_LIBRARY_PATH="$build/simlib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
    export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$run/config"
    export ORV_SIM_LOG_AT_EXIT="$run/commands-at-exit.log"
    if [ "$flavour" = sanitize ]; then
        export ASAN_OPTIONS="detect_leaks=1:log_path=$run/sanitizer:halt_on_error=1"
        export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=0:log_path=$run/sanitizer"
        export LSAN_OPTIONS="log_path=$run/sanitizer"
    fi
    cd "$run"
    exec "$run/app/orvantrix-control" --poll-gps --trace "$run/session.trace" >"$run/program.out" 2>"$run/program.err"
) &
pid=$!
export XDG_RUNTIME_DIR="$runtime"

sim() { "$simtool" --pid "$pid" "$@" 2>>"$run/driver.err"; }
alive() { kill -0 "$pid" 2>/dev/null && [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ]; }
now() { echo $((SECONDS - started)); }
started=$SECONDS

# Commands the tracker received, per kind, fetched from the simulator as the soak goes (its log keeps only
# the newest commands). Kinds: the command's name without its numbers or addresses.
declare -A commands
lastTick=-1
lastTickSeen=0
collect_log() {
    local log
    log=$(sim log) || return 1
    local counted
    counted=$(awk -F'\t' -v last="$lastTick" -v seen="$lastTickSeen" '
        NF >= 2 {
            tick = $1 + 0
            if (tick < last) next
            if (tick == last) { if (seen > 0) { seen--; next } }
            if (!have || tick > newest) { have = 1; newest = tick; atNewest = 0 }
            if (tick == newest) atNewest++
            kind = $2
            if (kind ~ /^HDRV/) kind = "HDRV"
            sub(/[^A-Z0-9_$].*$/, "", kind)
            if (kind ~ /^1WIRE_READ_TEMP_/) kind = "1WIRE_READ_TEMP_"
            sub(/[0-9]+$/, "", kind)
            if (kind == "") kind = "(other)"
            count[kind]++
        }
        END {
            for (k in count) print "count", k, count[k]
            if (have) print "newest", newest, atNewest
        }' <<<"$log")
    local word a b
    while read -r word a b; do
        case "$word" in
            count) commands[$a]=$((${commands[$a]:-0} + b)) ;;
            newest)
                if [ "$a" = "$lastTick" ]; then lastTickSeen=$((lastTickSeen + b)); else lastTick=$a; lastTickSeen=$b; fi
                ;;
        esac
    done <<<"$counted"
}

rss_kb() { awk -v key="$1:" '$1 == key {print $2}' "/proc/$pid/status" 2>/dev/null || true; }

# Wait for the simulator's control socket and for the first poll.
for _ in $(seq 1 600); do
    alive || break
    if [[ $(sim log 2>/dev/null) == *INPUTS_TEST* ]]; then break; fi
    sleep 0.1
done
verdict_notes=()
if ! alive || [[ $(sim log 2>/dev/null) != *INPUTS_TEST* ]]; then
    echo "soak: the program did not start polling within 60 s" >&2
    verdict_notes+=("did not start polling")
fi

declare -A injected
kinds=(silence late split truncate garble oversize remove open-fails unplug plug input ibutton
    quirk-open-unnamed quirk-list-fails)
for k in "${kinds[@]}"; do injected[$k]=0; done
driverLog="$run/driver.log"
: >"$driverLog"

# Random numbers come only from this shell's seeded RANDOM, never from a subshell.
rand() { R=$(((RANDOM * 32768 + RANDOM) % $1)); }
pause() { # a random pause of $1 to $2 ms
    rand $(($2 - $1 + 1))
    local ms=$(($1 + R))
    local fraction
    printf -v fraction "%03d" $((ms % 1000))
    sleep "$((ms / 1000)).$fraction"
}
act() { # kind, then the control tool's arguments
    local kind=$1
    shift
    echo "$(now) $kind: $*" >>"$driverLog"
    if sim "$@" >/dev/null; then
        injected[$kind]=$((${injected[$kind]:-0} + 1))
    else
        echo "$(now) refused: $*" >>"$driverLog"
        refused=$((refused + 1))
    fi
}
refused=0
pollCommands=(INPUTS_TEST COUNTERS_TEST LLS_TEST GPS_CONTROL CAN_TEST 1WIRE_SEARCH_ 1WIRE_READ_TEMP_)
anyCommands=("${pollCommands[@]}" "FL_READ_VERSION$" GET_HVERSION START_TEST LLS_SET_ADDR START_CAN_SEARCH)
# A fault on any command, or on one picked out. A version reply cut short reads as an older firmware, which
# rightly unticks the selections it lacks: cutting and splitting are aimed at the poll commands only.
target() {
    rand 2
    if [ "$1" = poll ]; then
        rand ${#pollCommands[@]}
        T="command=${pollCommands[$R]}"
    elif [ "$R" = 0 ]; then
        T="command=${anyCommands[$((RANDOM % ${#anyCommands[@]}))]}"
    else
        T=""
    fi
    rand 3
    C="count=$((R + 1))"
}
replug() { # the tracker plugged back after a random pause
    pause "$1" "$2"
    act plug plug
}

step() {
    rand 100
    local pick=$R
    if ((pick < 9)); then
        target any && act silence fault silence $T $C
    elif ((pick < 18)); then
        target any && rand 1500 && act late fault late delay=$((R + 50)) $T $C
    elif ((pick < 27)); then
        target poll && rand 5 && local pieces=$((R + 2)) && rand 120 && act split fault split gap=$((R + 5)) pieces=$pieces $T $C
    elif ((pick < 35)); then
        target poll && rand 24 && act truncate fault truncate bytes=$((R + 1)) $T $C
    elif ((pick < 43)); then
        target any && act garble fault garble $T $C
    elif ((pick < 50)); then
        target any && rand 60000 && act oversize fault oversize bytes=$((R + 100)) $T $C
    elif ((pick < 55)); then
        target any && act remove fault remove $T count=1
        replug 500 5000
    elif ((pick < 59)); then
        rand 3
        local statuses=(2 3 4)
        act open-fails fault open-fails status=${statuses[$R]}
        act unplug unplug
        replug 200 3000
        pause 1000 6000
        sim clear faults >/dev/null || true
    elif ((pick < 65)); then
        act unplug unplug
        replug 100 6000
    elif ((pick < 80)); then
        rand 8 && local n=$((R + 1)) && rand 2 && act input set input $n $R
    elif ((pick < 88)); then
        local a=$RANDOM b=$RANDOM c=$RANDOM key
        printf -v key "%04X%04X%04X" "$a" "$b" "$c"
        act ibutton touch ibutton "$key"
    elif ((pick < 94)); then
        act quirk-open-unnamed quirk open-unnamed on
        pause 500 8000
        sim quirk open-unnamed off >/dev/null || true
    else
        act quirk-list-fails quirk list-fails 18
        pause 500 5000
        sim quirk list-fails off >/dev/null || true
    fi
}

echo "soak: program pid $pid; injecting for $minutes min"
endAt=$((started + minutes * 60))
nextLog=$((SECONDS + 10))
rss2=""
while ((SECONDS < endAt)); do
    alive || break
    step
    # A "remove" fault may fire long after it was set: a tracker left out is plugged back.
    if [[ $(sim list 2>/dev/null) != *$'\tplugged\ttracker'* ]]; then
        pause 200 3000
        act plug plug
    fi
    pause 200 2000
    if [ -z "$rss2" ] && ((SECONDS - started >= 120)); then rss2=$(rss_kb VmRSS); fi
    if ((SECONDS >= nextLog)); then
        collect_log || true
        nextLog=$((SECONDS + 10))
    fi
done

# The end: every fault and quirk off, the tracker plugged out and in; it must be polling again.
checks=()
fail=0
check() { # name, passed (0/1), detail
    checks+=("$(printf '%-34s %s  %s' "$1" "$([ "$2" = 1 ] && echo pass || echo FAIL)" "$3")")
    [ "$2" = 1 ] || fail=1
}
programAlive=0
alive && programAlive=1
check "program alive after the faults" "$programAlive" "pid $pid"
if [ "$programAlive" = 1 ]; then
    sim clear faults >/dev/null || true
    sim quirk open-unnamed off >/dev/null || true
    sim quirk list-fails off >/dev/null || true
    # Out and in again, slower than the program's once-a-second look at the device list: a tracker it
    # identifies anew starts polling by itself (a poll that a fault stopped stays off until then).
    sim unplug >/dev/null || true
    sleep 3
    sim plug >/dev/null || true
    sleep 1
    collect_log || true
    sumBefore=0
    for k in "${pollCommands[@]}"; do sumBefore=$((sumBefore + ${commands[$k]:-0})); done
    polling=0
    for _ in $(seq 1 60); do
        sleep 1
        collect_log || true
        sumNow=0
        for k in "${pollCommands[@]}"; do sumNow=$((sumNow + ${commands[$k]:-0})); done
        if ((sumNow >= sumBefore + 5)); then polling=1; break; fi
    done
    check "polling again after the last plug" "$polling" "$((sumNow - sumBefore)) poll commands after it"
fi
rssEnd=$(rss_kb VmRSS)
hwm=$(rss_kb VmHWM)
[ -n "$rss2" ] || rss2="-"

# The close: SIGTERM goes through the window's own close, which says goodbye to the tracker and keeps
# the settings.
closeMs=-1
status=-1
if alive; then
    t0=$(date +%s%N)
    kill -TERM "$pid"
    # Polled rather than waited for, so that a hang is cut off after 30 s.
    for _ in $(seq 1 3000); do
        alive || break
        sleep 0.01
    done
    t1=$(date +%s%N)
    alive && kill -KILL "$pid"
    set +e
    wait "$pid"
    status=$?
    set -e
    pid=""
    closeMs=$(((t1 - t0) / 1000000))
fi
if [ -n "$pid" ]; then # ended by itself during the soak
    set +e
    wait "$pid"
    status=$?
    set -e
    pid=""
fi
check "closed within 3 s" "$([ "$closeMs" -ge 0 ] && [ "$closeMs" -le 3000 ] && echo 1 || echo 0)" "${closeMs} ms"
check "exit status 0" "$([ "$status" = 0 ] && echo 1 || echo 0)" "status $status"
saved=$(tr -d '\r' <"$run/app/Velmorabench.ini" | sed -n 's/^MainForm=//p' || true)
savedSelections=$(echo "$saved" | cut -d, -f5-9)
check "settings hold the last selections" "$([ "$savedSelections" = "$selections" ] && echo 1 || echo 0)" \
    "MainForm=$saved"
allGroups=1
missing=""
for k in "${pollCommands[@]}"; do
    if [ "${commands[$k]:-0}" -eq 0 ]; then allGroups=0; missing+=" $k"; fi
done
check "every group polled" "$allGroups" "${missing:+never:$missing}"
if [ "$flavour" = sanitize ]; then
    reports=$(find "$run" -maxdepth 1 -name 'sanitizer*' -size +0 | sort)
    check "no sanitizer report" "$([ -z "$reports" ] && echo 1 || echo 0)" "${reports:-none}"
fi
[ "${#verdict_notes[@]}" -eq 0 ] || check "started polling" 0 "${verdict_notes[*]}"

verdict=$([ "$fail" = 0 ] && echo PASS || echo FAIL)
totalFaults=0
for k in "${kinds[@]}"; do totalFaults=$((totalFaults + ${injected[$k]})); done
totalCommands=0
polls=0
for k in "${!commands[@]}"; do totalCommands=$((totalCommands + ${commands[$k]})); done
for k in "${pollCommands[@]}"; do polls=$((polls + ${commands[$k]:-0})); done
commandKinds=()
[ ${#commands[@]} -eq 0 ] || mapfile -t commandKinds < <(printf '%s\n' "${!commands[@]}" | sort)

{
    echo "Fault soak $stamp"
    echo "seed $seed, $minutes min, $flavour build (repeat: scripts/soak.sh $minutes --flavour $flavour --seed $seed)"
    echo
    echo "Injected ($totalFaults in all; $refused refused by the simulator):"
    for k in "${kinds[@]}"; do printf '  %-20s %6d\n' "$k" "${injected[$k]}"; done
    echo
    echo "Commands the tracker received ($totalCommands; $polls group polls):"
    for k in "${commandKinds[@]}"; do printf '  %-20s %6d\n' "$k" "${commands[$k]}"; done
    echo
    echo "Resident memory: ${rss2} kB at minute 2, ${rssEnd:--} kB at the end, peak ${hwm:--} kB"
    echo
    echo "Checks:"
    printf '  %s\n' "${checks[@]}"
    echo
    echo "Verdict: $verdict"
} | tee "$run/summary.txt"

json_map() { # name of an associative array, then its keys
    local -n map=$1
    shift
    local first=1 k
    printf '{'
    for k in "$@"; do
        [ $first = 1 ] || printf ', '
        first=0
        printf '"%s": %d' "$k" "${map[$k]}"
    done
    printf '}'
}
jsonChecks=""
for c in "${checks[@]}"; do
    c=${c//\\/\\\\}
    c=${c//\"/\\\"}
    jsonChecks+="${jsonChecks:+, }\"$c\""
done
{
    printf '{\n  "stamp": "%s",\n  "seed": %s,\n  "minutes": %s,\n  "flavour": "%s",\n' "$stamp" "$seed" "$minutes" "$flavour"
    printf '  "faults": %s,\n' "$(json_map injected "${kinds[@]}")"
    printf '  "refused": %d,\n' "$refused"
    printf '  "commands": %s,\n' "$(json_map commands "${commandKinds[@]}")"
    printf '  "polls": %d,\n' "$polls"
    printf '  "rss_kb_minute2": %s,\n  "rss_kb_end": %s,\n  "peak_kb": %s,\n' \
        "$([ "$rss2" = - ] && echo null || echo "$rss2")" "${rssEnd:-null}" "${hwm:-null}"
    printf '  "close_ms": %d,\n  "exit_status": %d,\n' "$closeMs" "$status"
    printf '  "checks": [%s],\n  "verdict": "%s"\n}\n' "$jsonChecks" "$verdict"
} >"$run/summary.json"
echo "soak: summary in $run/summary.txt and summary.json"
[ "$verdict" = PASS ]
