#!/bin/sh
# Configures and builds in build/ (the game ends up at build/kestrelle).
#   build.sh        everything: the game, its tests, benchmarks and tools,
#                   with every compiler warning an error
#   build.sh game   the game alone, which needs only tools/packages/build.txt
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
case ${1:-all} in
game)
    # BUILD_TESTING is left as the folder has it: off in a new folder, and on
    # in one that ./check set up, whose tests stay configured for ctest.
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$root/build" -j"$(nproc)" --target kestrelle
    ;;
all)
    # Every warning fails the build that ./check makes, so the tree stays clean.
    cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON \
        -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
    cmake --build "$root/build" -j"$(nproc)"
    ;;
*)
    echo "usage: build.sh [game]" >&2
    exit 2
    ;;
esac
