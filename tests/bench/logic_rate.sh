#!/bin/sh
# Logic-rate figure: steps per second of the real game on a virtual display
# over a long stretch, once as it runs and once with its drawing slowed by
# sharing one core with busy loops. The probe counts the runner's steps and
# frames; the logic rate must stay 60 however fast the frames go.
# Usage: tests/bench/logic_rate.sh [seconds] [build dir]   (default: 60 s, build/full)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-60}
build=${2:-"$root/build/full"}
for file in "$build/kestrelle" "$build/bench/libstep_probe.so"; do
    [ -e "$file" ] || { echo "no $file: build first (tools/scripts/build.sh)" >&2; exit 1; }
done
# Run by hand, with the harness's environment as the build registers it.
if [ -z "${KESTRELLE_DATA_FILES:-}" ]; then
    exec "$root/tools/scripts/with_harness.sh" "$build" startup_figure_brief "$0" "$@"
fi
taskset=$(command -v taskset)
busy_loops=2
watch() {
    "${KESTRELLE_PYTHON:-python3}" "$root/tests/bench/probe/game_watch.py" --build "$build" rate "$seconds" "$@"
}

results=$(mktemp)
trap 'rm -f "$results"' EXIT
{
    printf "as it runs:       "
    watch
    # The game shares core 0 with busy loops that never yield.
    pids=""
    i=0
    while [ "$i" -lt "$busy_loops" ]; do
        "$taskset" -c 0 /bin/sh -c "while :; do :; done" &
        pids="$pids $!"
        i=$((i + 1))
    done
    printf "slowed drawing:   "
    watch --pin 0 || true
    kill $pids
} | tee "$results"

# Each line: <label> seconds S steps N steps_per_second R frames_per_second F
awk '{ r = $(NF - 2); off = (r - 60) / 60; if (off < 0) off = -off
       if (off <= 0.005) ok++; n++ }
     END { if (n == 2 && ok == 2) print "logic-rate bar (60 steps per second within 0.5%): met"
           else print "logic-rate bar (60 steps per second within 0.5%): NOT met" }' "$results"
