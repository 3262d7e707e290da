# Shared by the tests that run the real game: an X server of its own, a
# scratch folder holding the data files, the game started there, keys sent to
# it, and a look at what it shows. Sourced by bash scripts; expects
#   GAME   the game binary         PROBE  the screen_probe tool
#   REPO   the repository (for the shipped data files)

set -u
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrelle_hardening.XXXXXX")
chmod 755 "$scratch"  # a game run as another user must reach its folder
xvfb_pid=""
game_pid=""
game_status=""
failures=0

finish() {
    if [ -n "$game_pid" ]; then kill -KILL "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap finish EXIT

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Ends the script with the verdict of all the checks made.
report() {
    if [ "$failures" -gt 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
}

# An X server on a display number it picks itself, so that tests running
# side by side never share one.
start_x_server() {
    local display_file="$scratch/display"
    Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp 9>"$display_file" >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    local tries=0
    while [ ! -s "$display_file" ]; do
        tries=$((tries + 1))
        if [ $tries -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
            cat "$scratch/xvfb.log"
            echo "cannot start Xvfb" >&2
            exit 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$(head -n 1 "$display_file")"
}

# A folder for one run of the game, with the shipped data files in it.
make_game_folder() {
    local folder="$scratch/$1"
    rm -rf "$folder"
    mkdir -p "$folder"
    cp -r "$REPO/bmp" "$REPO/wav" "$folder/"
    chmod -R a+rX "$folder"
    echo "$folder"
}

# start_game FOLDER [VAR=VALUE ...]: runs the game in FOLDER, its output in
# FOLDER/stdout and FOLDER/stderr. Its PATH holds no xmessage, so a message
# goes to standard output instead of a box that waits for a click; HOME is
# the folder, so the library reads no configuration but the test's own.
# GAME_PREFIX, when set, is put before the command (to run as another user),
# GAME_WRAPPER right before the game (a checker such as valgrind, by its
# full path).
start_game() {
    local folder=$1
    shift
    (cd "$folder" && exec ${GAME_PREFIX:-} env PATH=/nonexistent HOME="$folder" "$@" ${GAME_WRAPPER:-} "$GAME") \
        >"$folder/stdout" 2>"$folder/stderr" &
    game_pid=$!
}

# wait_for_exit SECONDS: sets game_status to the exit status (128 + N for
# signal N), or to "timeout" after killing a game that is still running.
wait_for_exit() {
    local limit=$(($1 * 10))
    local tenths=0
    while kill -0 "$game_pid" 2>/dev/null; do
        tenths=$((tenths + 1))
        if [ $tenths -gt $limit ]; then
            kill -KILL "$game_pid" 2>/dev/null || true
            wait "$game_pid" 2>/dev/null || true
            game_pid=""
            game_status=timeout
            return 1
        fi
        sleep 0.1
    done
    game_status=0
    wait "$game_pid" || game_status=$?
    game_pid=""
}

# wait_until SECONDS COMMAND...: true once COMMAND succeeds within the time.
wait_until() {
    local limit=$(($1 * 10))
    shift
    local tenths=0
    until "$@"; do
        tenths=$((tenths + 1))
        if [ $tenths -gt $limit ]; then
            return 1
        fi
        sleep 0.1
    done
}

# Where each scene draws: the caption of the intro at the top left, the menu
# of the title in the middle with nothing below it nor at the very top.
intro_showing() {
    local caption menu
    read -r caption menu < <("$PROBE" 0 30 330 60 250 410 460 60)
    [ "${caption:-0}" -gt 0 ] && [ "${menu:-1}" -eq 0 ]
}
title_showing() {
    local menu below top
    read -r menu below top < <("$PROBE" 250 410 460 60 0 480 1024 288 0 0 1024 30)
    [ "${menu:-0}" -gt 0 ] && [ "${below:-1}" -eq 0 ] && [ "${top:-1}" -eq 0 ]
}

# Number of puzzle setups the game has logged so far.
setups_logged() {
    grep -c '^r=' "$1/stdout" 2>/dev/null | awk '{ print int($1 / 10) }'
}
setups_at_least() {
    [ "$(setups_logged "$1")" -ge "$2" ]
}

# Holds a key long enough for a 60 Hz step to see it, then lets it go. A game
# slowed down (under valgrind) needs a longer hold: KEY_HOLD seconds.
press() {
    xdotool keydown "$1" sleep "${KEY_HOLD:-0.15}" keyup "$1" sleep 0.1
}

# The game's window takes the keyboard when the pointer is over it (there is
# no window manager to give it the focus).
point_at_game() {
    xdotool mousemove 512 384
}

# From the title: START, wait for the setup log, then Escape back to the title.
play_one_game() {
    local folder=$1
    local before
    before=$(setups_logged "$folder")
    press space
    wait_until 10 setups_at_least "$folder" $((before + 1)) || return 1
    press Escape
    wait_until 10 title_showing
}
