#!/bin/sh
# Plays the game with random keys on an X server of its own for a long time
# (ten minutes by default) and checks that it stays up and that its resident
# memory does not grow after the first minute; prints the memory samples.
# Usage: soak.sh [seconds]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/scripts/build.sh" >/dev/null
GAME="$root/build/kestrelle" PROBE="$root/build/tests/hardening/screen_probe" REPO="$root" \
    SOAK_SECONDS="${1:-600}" exec bash "$root/tests/hardening/soak.sh"
