#!/bin/bash
# The game stopped for two seconds (SIGSTOP, then SIGCONT) catches up the
# steps that piled up meanwhile and goes on: during a puzzle it still answers
# the keys and leaves cleanly; during the intro, the two seconds count toward
# the intro's timeout. Needs GAME, PROBE and REPO (see harness.sh).
source "$(dirname "$0")/harness.sh"

stall_seconds=2

intro_or_title_showing() {
    intro_showing || title_showing
}

stall() {
    kill -STOP "$game_pid"
    sleep "$stall_seconds"
    kill -CONT "$game_pid"
}

start_x_server

# --- A stall in the middle of a puzzle game.
folder=$(make_game_folder puzzle)
start_game "$folder"
# On a busy machine the first look at the screen may already find the title.
if wait_until 15 intro_or_title_showing; then
    point_at_game
    press a  # ends the intro; the title has no use for it
    wait_until 10 title_showing || fail "puzzle stall: no title after the intro"
    press space
    wait_until 10 setups_at_least "$folder" 1 || fail "puzzle stall: no puzzle started"
    press Right  # a step that the stalled steps follow
    stall
    if ! kill -0 "$game_pid" 2>/dev/null; then
        fail "puzzle stall: the game died during the stall"
    else
        # Still playing: back to the title, a second game, and out.
        press Escape
        wait_until 10 title_showing || fail "puzzle stall: Escape did not lead back to the title"
        play_one_game "$folder" || fail "puzzle stall: a second game did not start and end"
        press Escape
    fi
else
    fail "puzzle stall: neither the intro nor the title showed"
fi
if ! wait_for_exit 15; then
    fail "puzzle stall: still running after Escape from the title"
elif [ "$game_status" != 0 ]; then
    fail "puzzle stall: exit status $game_status"
else
    echo "ok: a ${stall_seconds} s stall in a puzzle game: played on, left with status 0"
fi

# --- A stall during the intro. The intro lasts 120 steps (two seconds) from
# its start; stopped at once for two and a half seconds, its steps are all
# due when it goes on, and the title must follow at once. One second after
# it goes on, the game is stopped again and the screen read while it stands
# still: the title must be there, where without the catch-up the intro would
# still run for the rest of its two seconds.
folder=$(make_game_folder intro)
start_game "$folder"
if wait_until 15 intro_showing; then
    kill -STOP "$game_pid"
    sleep 2.5
    kill -CONT "$game_pid"
    sleep 1
    kill -STOP "$game_pid"
    if title_showing; then
        echo "ok: intro stall: the title showed one second after the game went on"
    elif intro_showing; then
        fail "intro stall: the intro still showed one second after the game went on"
    else
        fail "intro stall: neither the intro nor the title showed after the stall"
    fi
    kill -CONT "$game_pid"
    point_at_game
    press Escape
    press Escape
else
    fail "intro stall: the intro never showed"
fi
wait_for_exit 15 || fail "intro stall: still running after Escape"
[ "$game_status" = 0 ] || fail "intro stall: exit status $game_status"

report
