#!/bin/sh
# Logic-rate figure: steps per second of the real game on a virtual display
# over a long stretch, once as it runs and once with its drawing slowed by
# sharing one core with busy loops. The probe counts the runner's steps and
# frames; the logic rate must stay 60 however fast the frames go.
# Usage: bench/logic_rate.sh [seconds] [build dir]   (default: 60 s, build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${2:-"$root/build"}
for file in "$build/kestrelle" "$build/bench/game_watch" "$build/bench/libstep_probe.so"; do
    [ -e "$file" ] || { echo "no $file: build first (tools/scripts/build.sh)" >&2; exit 1; }
done
taskset=$(command -v taskset)
busy_loops=2

cd "$root"  # the game finds its data files from here
results=$(mktemp)
trap 'rm -f "$results"' EXIT
"$root/bench/with_display.sh" /bin/sh -c '
    watch=$1; game=$2; probe=$3; seconds=$4; taskset=$5; busy_loops=$6
    printf "as it runs:       "
    "$watch" rate "$game" "$probe" "$seconds"
    # The game shares core 0 with busy loops that never yield.
    pids=""
    i=0
    while [ "$i" -lt "$busy_loops" ]; do
        "$taskset" -c 0 /bin/sh -c "while :; do :; done" &
        pids="$pids $!"
        i=$((i + 1))
    done
    printf "slowed drawing:   "
    "$taskset" -c 0 "$watch" rate "$game" "$probe" "$seconds" || true
    kill $pids
' logic-rate "$build/bench/game_watch" "$build/kestrelle" "$build/bench/libstep_probe.so" \
    "$seconds" "$taskset" "$busy_loops" | tee "$results"

# Each line: <label> seconds S steps N steps_per_second R frames_per_second F
awk '{ r = $(NF - 2); off = (r - 60) / 60; if (off < 0) off = -off
       if (off <= 0.005) ok++; n++ }
     END { if (n == 2 && ok == 2) print "logic-rate bar (60 steps per second within 0.5%): met"
           else print "logic-rate bar (60 steps per second within 0.5%): NOT met" }' "$results"
