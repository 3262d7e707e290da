#!/bin/bash
# The game where the machine lacks something: no display at all, no sound
# device, no use of the mouse. Needs GAME, PROBE and REPO (see harness.sh).
source "$(dirname "$0")/harness.sh"

# Keys only, from the title: one game, then out.
play_and_leave() {
    local folder=$1 what=$2
    if wait_until 10 title_showing && play_one_game "$folder"; then
        press Escape
    else
        fail "$what: could not play a game"
    fi
    if ! wait_for_exit 15; then
        fail "$what: still running after Escape from the title"
    elif [ "$game_status" != 0 ]; then
        fail "$what: exit status $game_status"
    else
        echo "ok: $what: played a game, status 0"
    fi
}

# --- No display: the library cannot start; one line on standard error.
folder=$(make_game_folder no-display)
(cd "$folder" && exec env -u DISPLAY PATH=/nonexistent HOME="$folder" "$GAME") \
    >"$folder/stdout" 2>"$folder/stderr" &
game_pid=$!
if ! wait_for_exit 10; then
    fail "no display: still running"
elif [ "$game_status" != 1 ]; then
    fail "no display: exit status $game_status, not 1"
elif [ "$(wc -l <"$folder/stderr")" -ne 1 ] || [ -s "$folder/stdout" ]; then
    fail "no display: expected one line on standard error and nothing else; got: $(cat "$folder/stderr" "$folder/stdout")"
else
    echo "ok: no display: \"$(cat "$folder/stderr")\", status 1"
fi

start_x_server

# --- No sound device. ALSA with no configuration has no device at all, as on
# a machine without a sound card: the library's autodetection then settles on
# no sound, install_sound succeeds, and no message is shown.
folder=$(make_game_folder no-sound-device)
start_game "$folder" ALSA_CONFIG_PATH=/dev/null
if wait_until 15 intro_showing; then
    point_at_game
    press space
    play_and_leave "$folder" "no sound device"
    if grep -q "Error initialising sound system" "$folder/stdout"; then
        fail "no sound device: the sound message showed although install_sound succeeded"
    fi
else
    fail "no sound device: the intro never showed"
fi

# --- A sound driver that is asked for and missing: install_sound fails, the
# message shows once with the library's reason, and the game goes on silent.
folder=$(make_game_folder sound-fails)
printf '[sound]\ndigi_card = ALSA\n' >"$folder/allegro.cfg"
start_game "$folder" ALSA_CONFIG_PATH=/dev/null
if wait_until 15 intro_showing; then
    point_at_game
    press space
    play_and_leave "$folder" "sound system fails"
    messages=$(grep -c "^Error initialising sound system$" "$folder/stdout")
    if [ "$messages" -ne 1 ]; then
        fail "sound system fails: the message showed $messages times"
    elif [ "$(sed -n 2p "$folder/stdout")" = "" ]; then
        fail "sound system fails: no reason below the message"
    else
        echo "ok: sound system fails: \"$(head -n 2 "$folder/stdout" | tr '\n' ' ')\""
    fi
else
    fail "sound system fails: the intro never showed"
fi

# --- No mouse. Under X every server has a pointer, so the test uses none:
# the pointer is never moved or clicked (it rests where the server put it,
# over the game's window, which so takes the keys). The intro ends on its own
# timeout, and keys alone play and leave.
folder=$(make_game_folder no-mouse)
start_game "$folder"
if wait_until 15 intro_showing; then
    if wait_until 6 title_showing; then
        echo "ok: no mouse: the intro ended on its timeout"
        play_and_leave "$folder" "no mouse"
    else
        fail "no mouse: the intro did not end by itself"
    fi
else
    fail "no mouse: the intro never showed"
fi

report
