#!/bin/bash
# Long play: the real game under random key presses for SOAK_SECONDS
# (default 20). It must stay up, and its resident memory must not grow once
# warmed up (the first minute, or the first quarter of a shorter run). Prints
# the memory samples. Needs GAME, PROBE and REPO (see harness.sh).
source "$(dirname "$0")/harness.sh"

soak_seconds=${SOAK_SECONDS:-20}
warm_up=$((soak_seconds / 4))
if [ $warm_up -gt 60 ]; then warm_up=60; fi
# Room for the allocator's and the X library's own swings, far below what a
# leak per step or per frame would add over the run.
slack_kb=1024
# A sample a second for a short run, every ten seconds for a long one.
sample_every=1
if [ "$soak_seconds" -gt 60 ]; then sample_every=10; fi
keys=(Left Right Up Down Left Right Up Down space space Escape)

rss_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null
}

# From the title (START is selected whenever the title opens): a new game.
start_a_game() {
    local before
    before=$(setups_logged "$folder")
    press space
    wait_until 10 setups_at_least "$folder" $((before + 1))
}

start_x_server
folder=$(make_game_folder soak)
start_game "$folder"
wait_until 15 intro_showing || { fail "the intro never showed"; report; }
point_at_game
press space
wait_until 10 title_showing || { fail "no title after the intro"; report; }
start_a_game || { fail "no game started"; report; }

RANDOM=${SOAK_SEED:-$$}
started=$(date +%s)
next_sample=$started
warm_rss=""
peak_after_warm_up=0
samples=""
presses=0
while :; do
    now=$(date +%s)
    elapsed=$((now - started))
    [ $elapsed -ge "$soak_seconds" ] && break
    if ! kill -0 "$game_pid" 2>/dev/null; then
        fail "the game ended during the soak, after ${elapsed} s"
        break
    fi
    if [ "$now" -ge "$next_sample" ]; then
        rss=$(rss_kb)
        samples="$samples ${elapsed}s:${rss}kB"
        if [ $elapsed -ge $warm_up ]; then
            [ -z "$warm_rss" ] && warm_rss=$rss
            [ "$rss" -gt $peak_after_warm_up ] && peak_after_warm_up=$rss
        fi
        next_sample=$((now + sample_every))
    fi
    # Random keys never reach the title: Escape (from a game or the score
    # screen) and Space (on the score screen) are the only ways there, and
    # after either the game goes straight on with a new game, START being
    # selected whenever the title opens. Escape at the title would end it.
    key_name=${keys[RANDOM % ${#keys[@]}]}
    press "$key_name"
    presses=$((presses + 1))
    if [ "$key_name" = Escape ] || [ "$key_name" = space ]; then
        if title_showing || { [ "$key_name" = Escape ] && wait_until 3 title_showing; }; then
            start_a_game || fail "no new game started from the title"
        fi
    fi
done

echo "memory (VmRSS):$samples"
echo "key presses: $presses, games started: $(setups_logged "$folder")"
if kill -0 "$game_pid" 2>/dev/null; then
    if [ -z "$warm_rss" ]; then
        fail "no memory sample after the warm-up"
    elif [ $peak_after_warm_up -gt $((warm_rss + slack_kb)) ]; then
        fail "resident memory grew from ${warm_rss} kB after the warm-up to ${peak_after_warm_up} kB"
    else
        echo "ok: resident memory after ${warm_up} s of warm-up: ${warm_rss} kB, peak ${peak_after_warm_up} kB"
    fi
    # Leave: back to the title if need be, then Escape there.
    if ! title_showing; then
        press Escape
        wait_until 10 title_showing || press Escape
    fi
    press Escape
    if ! wait_for_exit 15; then
        fail "still running after Escape from the title"
    elif [ "$game_status" != 0 ]; then
        fail "exit status $game_status after the soak"
    else
        echo "ok: left after the soak with status 0"
    fi
fi
report
