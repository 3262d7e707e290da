#!/bin/sh
# Runs a command under a virtual X display of the game's size, with a PATH
# that holds no message-box program (so that a start-up message prints
# instead of waiting for a click), then stops the display.
# The display never resets between clients (-noreset), as a desktop's does
# not: a reset recompiles the keymap and stalls the next client for a while.
# Usage: bench/with_display.sh <command> [arguments...]
set -eu
scratch=$(mktemp -d)
mkdir "$scratch/empty_path"
# The server picks a free display number and writes it once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -br -nolisten tcp -noreset \
    3>"$scratch/display" >/dev/null 2>&1 &
display_pid=$!
trap 'kill "$display_pid" 2>/dev/null; wait "$display_pid" 2>/dev/null; rm -rf "$scratch"' EXIT
waited=0
until [ -s "$scratch/display" ]; do
    waited=$((waited + 1))
    [ "$waited" -le 100 ] || { echo "the virtual display did not start" >&2; exit 1; }
    sleep 0.1
done
DISPLAY=":$(cat "$scratch/display")" PATH="$scratch/empty_path" "$@"
