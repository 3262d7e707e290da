#!/bin/bash
# A short session of the game under memcheck (see tools/scripts/valgrind_session.sh).
source "$(dirname "$0")/harness.sh"

log=${VALGRIND_LOG:-$scratch/valgrind.log}
start_x_server
folder=$(make_game_folder valgrind)
GAME_WRAPPER="$(command -v valgrind) --tool=memcheck --fair-sched=yes --leak-check=full --show-leak-kinds=definite,indirect \
    --track-origins=yes --num-callers=30 --log-file=$log" start_game "$folder"

# Everything runs many times slower under memcheck: generous waits, and keys
# held long enough for a slow step to see them.
export KEY_HOLD=1
if wait_until 120 intro_showing; then
    point_at_game
    press space
    if wait_until 60 title_showing; then
        press space
        if wait_until 60 setups_at_least "$folder" 1; then
            for key_name in Left Up Right Down Right Right Down space space; do
                press "$key_name"
                sleep 0.5
            done
            press Escape
            wait_until 60 title_showing || fail "no title after the game"
        else
            fail "no game started"
        fi
        press Escape
    else
        fail "no title after the intro"
    fi
else
    fail "the intro never showed under valgrind"
fi
wait_for_exit 120 || fail "still running at the end of the session"
[ "$game_status" = 0 ] || fail "exit status $game_status"

# An error block runs from a "==PID== " header line to the next blank one.
# It is the game's when the first frame of its stack, past the allocator for a
# leak, lies in one of the game's own source files.
ours=$(ls "$REPO"/src/*/*.cpp "$REPO"/src/*/*.h | xargs -n 1 basename | sed 's/\./\\./g' | paste -sd '|')
game_errors=$(awk -v ours="\\(($ours):[0-9]+\\)" '
    function judge() {
        if (first ~ ours) { printf "%s\n", block; count++ }
        block = ""; first = ""
    }
    /^==[0-9]+== *$/ { judge(); next }
    {
        block = block $0 "\n"
        if (first == "" && $0 ~ /^==[0-9]+== +(at|by) 0x/ && $0 !~ /vgpreload|operator new|malloc|calloc|realloc/) {
            first = $0
        }
    }
    END { judge() }' "$log")
echo "valgrind: $(grep -m 1 'ERROR SUMMARY' "$log" | sed 's/^==[0-9]*== //')"
grep -E '(definitely|indirectly) lost:' "$log" | sed 's/^==[0-9]*== /valgrind: /'
if [ -n "$game_errors" ]; then
    echo "$game_errors"
    fail "memcheck found errors in the game's own code"
else
    echo "ok: no memcheck finding passes through the game's own code"
fi
report
