#!/bin/sh
# Instruction counts of every scene's frame against its bare replay, under
# callgrind: the same figures on every run, whatever else the machine does.
# Usage: tests/bench/instructions.sh [build dir]   (default: build/full)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-"$root/build/full"}
program="$build/bench/frame_instructions"
[ -x "$program" ] || { echo "no $program: build first (tools/scripts/build.sh)" >&2; exit 1; }

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cd "$root"  # the data files are found from here, as the game finds them
valgrind --tool=callgrind --callgrind-out-file="$out/cg.%p" "$program" >"$out/log" 2>&1 ||
    { cat "$out/log" >&2; exit 1; }
passes=$(sed -n 's/ passes per figure//p' "$out/log")
echo "instructions per frame (mean of $passes), counted by callgrind"

# One dump per figure, numbered in the order made: its label and its total.
for dump in $(cd "$out" && ls cg.*.* | sort -t. -k3 -n); do
    dump="$out/$dump"
    label=$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")
    total=$(sed -n 's/^totals: //p' "$dump")
    echo "$label $total"
done | awk -v passes="$passes" '
    { ir[$1] = $2; order[n++] = $1 }
    END {
        printf "%-14s %14s %14s %12s %10s\n", "frame", "frame instr", "bare instr", "frame/bare", "x library"
        for (i = 0; i < n; i++) {
            f = order[i]
            if (f ~ /^frame\//) {
                name = substr(f, 7)
                printf "%-14s %14d %14d %12.5f %10.4f\n", name, ir[f] / passes, ir["bare/" name] / passes,
                    ir[f] / ir["bare/" name], ir[f] / ir["baseline/library"]
            }
        }
        printf "%-14s %14d\n", "library baseline", ir["baseline/library"] / passes
    }'
