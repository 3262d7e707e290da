#!/bin/sh
# Builds the game and its benchmarks, then measures every frame against the
# baselines: timed (medians of interleaved repetitions, and frame/bare pairs) and
# counted in instructions under callgrind. Arguments go to the timing program,
# e.g. --benchmark_filter=puzzle or --benchmark_repetitions=5.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/scripts/build.sh" >/dev/null
cd "$root"  # the data files are found from here, as the game finds them
"$root/build/full/bench/frame_bench" \
    --benchmark_repetitions=15 \
    --benchmark_enable_random_interleaving=true \
    --benchmark_report_aggregates_only=true \
    --benchmark_min_time=0.1 \
    "$@"
echo
"$root/tests/bench/instructions.sh" "$root/build/full"
