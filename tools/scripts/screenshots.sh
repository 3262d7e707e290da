#!/bin/sh
# Takes every picture in the README, as docs/screenshot-*.png, the one way
# they are made: by playing the game. The desktop's (the intro, the title,
# a board, a pop-up): the native game in a virtual X server
# (tests/e2e/screenshots.py). The phone's (a board held upright and turned):
# the web build's page in Chromium's emulation of a phone, by the touch
# suite (platforms/web/tests/test_touch.py).
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build="$root/build/full"
# The sound tap and the expected frames are built with the tests.
"$root/tools/scripts/build.sh" >/dev/null
mkdir -p "$root/docs"
(cd "$root/tests/e2e" && KESTRELLE_SCREENSHOTS="$root/docs" \
    "$root/tools/scripts/with_harness.sh" "$build" e2e_front_end python3 -m unittest screenshots)
cd "$root"
cmake --preset web >/dev/null
cmake --build --preset web >/dev/null
KESTRELLE_SCREENSHOTS="$root/docs" ctest --preset web -R '^web_touch_chromium$'
