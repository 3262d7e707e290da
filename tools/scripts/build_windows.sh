#!/bin/sh
# Cross-builds the game for 64-bit Windows in build-windows/ (the game ends
# up at build-windows/kestrelle.exe): makes the library first if it is not
# built yet (windows_library.sh), then runs the presets of CMakePresets.json.
#   build_windows.sh        the game and its unit tests (preset windows-full);
#                           ctest --preset windows-full runs them under Wine
#   build_windows.sh game   the game alone (preset windows)
# Needs the packages of tools/packages/windows_build.txt.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
case ${1:-all} in
game) preset=windows ;;
all) preset=windows-full ;;
*)
    echo "usage: build_windows.sh [game]" >&2
    exit 2
    ;;
esac
# Its last line names the library's folder; a failure stops here.
library=$("$root/tools/scripts/windows_library.sh")
KESTRELLE_WINDOWS_ALLEGRO=$(printf '%s\n' "$library" | tail -n 1)
export KESTRELLE_WINDOWS_ALLEGRO
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j2
