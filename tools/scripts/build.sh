#!/bin/sh
# Configures and builds with a preset of CMakePresets.json, each in its own
# folder build/<preset>/, without running any test:
#   build.sh        everything: the game, its tests, benchmarks and tools
#                   (preset full; the game ends up at build/full/kestrelle)
#   build.sh game   the game alone, which needs only tools/packages/build.txt
#                   (preset game; build/game/kestrelle)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
case ${1:-full} in
game | full) preset=${1:-full} ;;
*)
    echo "usage: build.sh [game]" >&2
    exit 2
    ;;
esac
cd "$root"
cmake --preset "$preset"
cmake --build --preset "$preset"
