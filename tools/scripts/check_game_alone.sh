#!/bin/sh
# Configures, builds and installs the game in build-game-alone/ as a machine
# with nothing but the game's packages would: without the tests, with every
# package the CMake files look for hidden but the game's own, and with
# pkg-config seeing Allegro alone. Fails when ./play on such a machine would.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build-game-alone"

hidden=""
for name in $(grep -rhoE 'find_package\( *[A-Za-z0-9_]+' "$root" \
    --include=CMakeLists.txt --include='*.cmake' --include='*.cmake.in' \
    --exclude-dir='build*' --exclude-dir=.git | sed 's/.*( *//' | sort -u); do
    case $name in
        PkgConfig | Threads) ;;  # what the game itself looks for
        *) hidden="$hidden -DCMAKE_DISABLE_FIND_PACKAGE_$name=ON" ;;
    esac
done

mkdir -p "$out/pkgconfig"
cp "$(pkg-config --variable=pcfiledir allegro)/allegro.pc" "$out/pkgconfig/"

echo "game alone: configuring without the tests and without$(echo "$hidden" | sed 's/ -DCMAKE_DISABLE_FIND_PACKAGE_\([^=]*\)=ON/ \1/g')"
# A configuration from scratch every time; the objects are kept.
rm -f "$out/CMakeCache.txt"
# The preset game-alone points pkg-config at that folder alone.
cd "$root"
# shellcheck disable=SC2086  # one argument per hidden package
cmake --preset game-alone --no-warn-unused-cli $hidden >"$out/configure.log" 2>&1 ||
    { cat "$out/configure.log" >&2; echo "game alone: configuring FAILED" >&2; exit 1; }
cmake --build --preset game-alone -j2 >/dev/null
rm -rf "$out/installed"
cmake --install "$out" --component game --prefix "$out/installed" >/dev/null
for file in games/kestrelle lib/games/kestrelle/kestrelle share/games/kestrelle/bmp/font.pcx; do
    [ -e "$out/installed/$file" ] || { echo "game alone: no $file installed" >&2; exit 1; }
done
echo "game alone: builds and installs"
