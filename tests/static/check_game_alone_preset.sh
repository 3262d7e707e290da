#!/bin/sh
# Fails when the preset game-alone of CMakePresets.json does not hide a
# package that the CMake files look for (find_package), so that a new
# package of the tests cannot slip into the game's own build unseen. The
# game's own, PkgConfig and Threads, stay in sight.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
names=$(git ls-files 'CMakeLists.txt' '*/CMakeLists.txt' '*.cmake' '*.cmake.in' 2>/dev/null |
    xargs grep -hoE 'find_package\( *[A-Za-z0-9_]+' | sed 's/.*( *//' | sort -u)
[ -n "$names" ] || { echo "game alone: found no find_package in the CMake files" >&2; exit 1; }
missing=""
for name in $names; do
    case $name in
        PkgConfig | Threads) ;;
        *) grep -q "\"CMAKE_DISABLE_FIND_PACKAGE_$name\": \"ON\"" CMakePresets.json || missing="$missing $name" ;;
    esac
done
if [ -n "$missing" ]; then
    echo "game alone: the preset game-alone does not hide:$missing (CMAKE_DISABLE_FIND_PACKAGE_<name> in CMakePresets.json)" >&2
    exit 1
fi
echo "game alone: the preset hides every package the CMake files look for but the game's own"
