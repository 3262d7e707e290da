#!/bin/sh
# Start-up figure: from process start to the intro's first frame on a virtual
# display, the median of several runs, and the game's peak resident memory.
# Usage: tests/bench/startup.sh [runs] [build dir]   (default: 9 runs, build/full)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-9}
build=${2:-"$root/build/full"}
for file in "$build/kestrelle" "$build/bench/libstep_probe.so"; do
    [ -e "$file" ] || { echo "no $file: build first (tools/scripts/build.sh)" >&2; exit 1; }
done
# Run by hand, with the harness's environment as the build registers it.
if [ -z "${KESTRELLE_DATA_FILES:-}" ]; then
    exec "$root/tools/scripts/with_harness.sh" "$build" startup_figure_brief "$0" "$@"
fi
bar_ms=100

results=$(mktemp)
trap 'rm -f "$results"' EXIT
# One display for all runs; the first run is a warm-up and is not counted
# (it pays for reading the game and its libraries from disk).
"${KESTRELLE_PYTHON:-python3}" "$root/tests/bench/probe/game_watch.py" --build "$build" startup "$runs" >"$results"

cat "$results"
# Each line holds pairs of a name and a value; the median of each name.
awk '{ for (i = 1; i < NF; i += 2) { v[$i, NR] = $(i + 1); if (NR == 1) names[++n] = $i } }
     END {
         print ""
         print "median of " NR " runs:"
         for (k = 1; k <= n; k++) {
             m = 0
             for (r = 1; r <= NR; r++) { x[++m] = v[names[k], r] }
             # insertion sort: a handful of runs
             for (a = 2; a <= m; a++) { t = x[a]; for (b = a - 1; b >= 1 && x[b] > t; b--) x[b + 1] = x[b]; x[b + 1] = t }
             med = (m % 2) ? x[(m + 1) / 2] : (x[m / 2] + x[m / 2 + 1]) / 2
             printf "  %-18s %10.2f\n", names[k], med
             if (names[k] == "visible_ms") visible = med
         }
         verdict = visible < bar ? "met" : "NOT met"
         print "start-up bar (" bar " ms from process start to the intro on screen): " verdict
     }' bar="$bar_ms" "$results"
