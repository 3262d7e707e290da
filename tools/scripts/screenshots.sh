#!/bin/sh
# Plays the game in a virtual X server and saves the README's screenshots
# (caption, title, board, pop-up) as docs/screenshot-*.png.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build"
# The sound tap and the expected frames are built with the tests.
cd "$root"
cmake --preset full >/dev/null
cmake --build --preset full --target kestrelle sound_tap e2e_expected_frame -j2 >/dev/null
mkdir -p "$root/docs"
cd "$root/tests/e2e"
PYTHONPATH="$root/tests" KESTRELLE_BUILD="$build" E2E_SCREENSHOTS="$root/docs" PYTHONDONTWRITEBYTECODE=1 \
    exec python3 -m unittest screenshots
