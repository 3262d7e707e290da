#!/bin/sh
# Start-up figure: from process start to the intro's first frame on a virtual
# display, the median of several runs, and the game's peak resident memory.
# Usage: bench/startup.sh [runs] [build dir]   (default: 9 runs, build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-9}
build=${2:-"$root/build"}
for file in "$build/kestrelle" "$build/bench/game_watch" "$build/bench/libstep_probe.so"; do
    [ -e "$file" ] || { echo "no $file: build first (tools/scripts/build.sh)" >&2; exit 1; }
done
bar_ms=100

cd "$root"  # the game finds its data files from here
results=$(mktemp)
trap 'rm -f "$results"' EXIT
# One display for all runs; the first run is a warm-up and is not counted
# (it pays for reading the game and its libraries from disk).
"$root/bench/with_display.sh" "$build" /bin/sh -c '
    watch=$1; game=$2; probe=$3; runs=$4
    "$watch" startup "$game" "$probe" >/dev/null
    i=0
    while [ "$i" -lt "$runs" ]; do
        "$watch" startup "$game" "$probe"
        i=$((i + 1))
    done' start-up "$build/bench/game_watch" "$build/kestrelle" "$build/bench/libstep_probe.so" \
    "$runs" >"$results"

cat "$results"
# Each line: first_frame_ms F visible_ms V peak_resident_kb K
median() {
    sort -n | awk '{ v[NR] = $1 } END { if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
first=$(awk '{ print $2 }' "$results" | median)
visible=$(awk '{ print $4 }' "$results" | median)
peak=$(awk '{ print $6 }' "$results" | median)
echo "median of $runs runs: first frame copied to the screen ${first} ms, caption visible ${visible} ms, peak resident ${peak} kB"
awk -v v="$visible" -v bar="$bar_ms" 'BEGIN {
    if (v < bar) print "start-up bar (" bar " ms to the caption on screen): met"
    else print "start-up bar (" bar " ms to the caption on screen): NOT met"
}'
