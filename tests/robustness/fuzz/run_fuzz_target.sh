#!/bin/sh
# Fuzzes one target for KESTRELLE_FUZZ_SECONDS (default 8) from its corpus in
# BUILD_DIR/corpus/TARGET, seeded with the given folders and the shipped data
# file; a crash, a leak, a timeout or a failed invariant is saved in
# BUILD_DIR/artifacts/ and fails the test.
# Usage: run_fuzz_target.sh TARGET_PROGRAM BUILD_DIR [-dict=FILE SEED_FOLDER SHIPPED_FILE]
set -eu
program=$1
out=$2
shift 2
target=${program##*/}
seconds=${KESTRELLE_FUZZ_SECONDS:-8}
corpus="$out/corpus/$target"
mkdir -p "$corpus" "$out/artifacts"
if [ $# -eq 3 ]; then
    # The shipped file seeds the corpus itself: libFuzzer reads only folders.
    cp "$3" "$corpus/shipped-${3##*/}"
    set -- "$1" "$2"
fi
log="$out/$target.log"
echo "fuzz: $target for ${seconds}s"
# New inputs go to the first folder named: the corpus, not the seeds.
if ! "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$out/artifacts/$target-" \
    "$corpus" "$@" >"$log" 2>&1; then
    tail -n 40 "$log"
    echo "fuzz: $target FAILED (log: $log)" >&2
    exit 1
fi
echo "fuzz: $target ok, $(sed -n 's/^stat::number_of_executed_units: *//p' "$log") runs"
