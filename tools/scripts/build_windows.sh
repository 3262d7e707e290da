#!/bin/sh
# Cross-builds the game for 64-bit Windows: makes the library first if it is
# not built yet (windows_library.sh), then runs a workflow of
# CMakePresets.json.
#   build_windows.sh          workflow windows-full, in build/windows-full/:
#                             the game, its unit tests (run under Wine), its
#                             zip and installer, which the Windows suites test
#   build_windows.sh windows  workflow windows, in build/windows/: the game,
#                             its zip and installer (package_windows.sh)
# Needs the packages of tools/packages/windows_build.txt and
# windows_package.txt.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
case ${1:-windows-full} in
windows | windows-full) preset=${1:-windows-full} ;;
*)
    echo "usage: build_windows.sh [windows]" >&2
    exit 2
    ;;
esac
# Its last line names the library's folder; a failure stops here.
library=$("$root/tools/scripts/windows_library.sh")
KESTRELLE_WINDOWS_ALLEGRO=$(printf '%s\n' "$library" | tail -n 1)
export KESTRELLE_WINDOWS_ALLEGRO
cd "$root"
cmake --workflow --preset "$preset"
