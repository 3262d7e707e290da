#!/bin/sh
# Runs a short scripted session of the real game under valgrind's memcheck on
# an X server of its own: intro, title, a game with a few moves, back to the
# title, and out. Fails when memcheck finds an error or a leak whose stack
# passes through the game's own code; the library, X and ALSA have findings
# of their own, which are counted but not held against the game.
# Usage: valgrind_session.sh   (the full log is left in build/valgrind.log)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/scripts/build.sh" >/dev/null
GAME="$root/build/kestrelle" PROBE="$root/build/tests/hardening/screen_probe" REPO="$root" \
    VALGRIND_LOG="$root/build/valgrind.log" exec bash "$root/tests/hardening/valgrind_session.sh"
