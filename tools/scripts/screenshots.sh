#!/bin/sh
# Plays the game in a virtual X server and saves the README's screenshots
# (the intro, title, board, pop-up) as docs/screenshot-*.png.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/full"
# The sound tap and the expected frames are built with the tests.
"$root/tools/scripts/build.sh" >/dev/null
mkdir -p "$root/docs"
cd "$root/tests/e2e"
PYTHONPATH="$root/tests" KESTRELLE_BUILD="$build" E2E_SCREENSHOTS="$root/docs" PYTHONDONTWRITEBYTECODE=1 \
    exec python3 -m unittest screenshots
