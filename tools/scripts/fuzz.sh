#!/bin/sh
# Builds the fuzz targets with clang into build-fuzz/ and runs each for the
# given number of seconds (default 8). Each keeps its corpus in
# build-fuzz/corpus/TARGET between runs, seeded with the shipped data files and
# a few small ones; a crash, a leak, a timeout or a failed invariant is saved
# in build-fuzz/artifacts/ and fails the script.
# Usage: fuzz.sh [seconds per target]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
seconds=${1:-8}
out="$root/build-fuzz"

# The preset fuzz of CMakePresets.json: clang, the game's logic instrumented.
cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j2 >/dev/null
bin="$out/tests/hardening/fuzz"
"$bin/make_fuzz_seeds" "$out/seeds"
mkdir -p "$out/artifacts" "$out/seeds/shipped_sheet" "$out/seeds/shipped_font" "$out/seeds/shipped_sound"
cp "$root/bmp/spritesheet.bmp" "$out/seeds/shipped_sheet/"
cp "$root/bmp/font.pcx" "$out/seeds/shipped_font/"
cp "$root/wav/bgsound.wav" "$out/seeds/shipped_sound/"

# target  extra seed folders  dictionary
run_target() {
    target=$1
    shift
    mkdir -p "$out/corpus/$target"
    log="$out/$target.log"
    echo "fuzz: $target for ${seconds}s"
    if ! "$bin/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$out/artifacts/$target-" "$@" \
        "$out/corpus/$target" >"$log" 2>&1; then
        tail -n 40 "$log"
        echo "fuzz: $target FAILED (log: $log)" >&2
        return 1
    fi
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz: $target ok, $runs runs"
}

dict="$root/tests/hardening/fuzz"
status=0
run_target fuzz_line_breaking || status=1
run_target fuzz_puzzle_update || status=1
run_target fuzz_sprite_sheet -dict="$dict/bmp.dict" "$out/seeds/sheet" "$out/seeds/shipped_sheet" || status=1
run_target fuzz_font -dict="$dict/pcx.dict" "$out/seeds/font" "$out/seeds/shipped_font" || status=1
run_target fuzz_sound -dict="$dict/wav.dict" "$out/seeds/sound" "$out/seeds/shipped_sound" || status=1
exit $status
