#!/bin/sh
# Configures and builds in build/ (the game ends up at build/kestrelle), with
# the presets of CMakePresets.json.
#   build.sh        everything: the game, its tests, benchmarks and tools,
#                   with every compiler warning an error (preset full)
#   build.sh game   the game alone, which needs only tools/packages/build.txt
#                   (preset game)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
case ${1:-all} in
game) preset=game ;;
all) preset=full ;;
*)
    echo "usage: build.sh [game]" >&2
    exit 2
    ;;
esac
cd "$root"
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)"
