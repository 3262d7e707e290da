#!/bin/sh
# Configures and builds with a workflow of CMakePresets.json, each in its
# own folder build/<preset>/:
#   build.sh        everything: the game, its tests, benchmarks and tools
#                   (workflow full; the game ends up at build/full/kestrelle)
#   build.sh game   the game alone, which needs only tools/packages/build.txt
#                   (workflow game; build/game/kestrelle)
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
cmake --workflow --preset "$preset"
