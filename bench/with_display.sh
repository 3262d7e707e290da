#!/bin/sh
# Runs a command under a virtual X display of the game's size, with a PATH
# that holds no message-box program (so that a start-up message prints
# instead of waiting for a click), then stops the display.
# The display never resets between clients (-noreset), as a desktop's does
# not: a reset recompiles the keymap and stalls the next client for a while.
# Usage: bench/with_display.sh <build dir> <command> [arguments...]
set -eu
build=$1
shift
watch="$build/bench/game_watch"

number=90
while [ -e "/tmp/.X11-unix/X$number" ] || [ -e "/tmp/.X$number-lock" ]; do
    number=$((number + 1))
done
empty_path=$(mktemp -d)
Xvfb ":$number" -screen 0 1024x768x24 -br -nolisten tcp -noreset >/dev/null 2>&1 &
display_pid=$!
trap 'kill "$display_pid" 2>/dev/null; wait "$display_pid" 2>/dev/null; rmdir "$empty_path"' EXIT
DISPLAY=":$number" "$watch" wait-display || { echo "the virtual display did not start" >&2; exit 1; }
DISPLAY=":$number" PATH="$empty_path" "$@"
