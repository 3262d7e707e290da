#!/bin/sh
# Builds and installs the game as a machine with nothing but the game's
# packages would (workflow game-alone, build/game-alone/): the preset hides
# every other package the CMake files look for, and points pkg-config at a
# folder that holds Allegro's file alone, which this script makes, as a
# preset cannot. Then installs it into build/game-alone/installed/, which
# must hold the game, its launcher and its data. Fails when ./play on such a
# machine would.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
out="$root/build/game-alone"
rm -rf "$out/pkgconfig" "$out/installed"
mkdir -p "$out/pkgconfig"
cp "$(pkg-config --variable=pcfiledir allegro)/allegro.pc" "$out/pkgconfig/"
cd "$root"
# A configuration from scratch every time; the objects are kept.
cmake --workflow --preset game-alone --fresh >"$out/workflow.log" 2>&1 ||
    { cat "$out/workflow.log" >&2; echo "game alone: FAILED" >&2; exit 1; }
cmake --install "$out" --component game --prefix "$out/installed" >/dev/null
for file in games/kestrelle lib/games/kestrelle/kestrelle share/games/kestrelle/bmp/font.pcx; do
    [ -e "$out/installed/$file" ] || { echo "game alone: no $file installed" >&2; exit 1; }
done
echo "game alone: builds and installs"
