#!/bin/sh
# Fails when a file includes from a floor above its own. The floors, top down:
# main and the game loop (src/main.cpp, src/game_loop.h); the scenes
# (src/scenes/); the puzzle's logic (src/puzzle/); start-up, shared state
# and the data-file checks (src/shell/, src/files/). Names each include that
# climbs, with its file and line.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
# An include of a file under one of the folders given, however the path
# to it is written ("puzzle/board.h", "../puzzle/board.h").
including() {
    printf '^[[:space:]]*#[[:space:]]*include[[:space:]]*["<]([.]*/)*(%s)' "$1"
}
top='game_loop[.]h|main[.]cpp'
climbs=""
# Prints every include in the folder $1 of a file matched by pattern $2.
check_floor() {
    found=$(find "$1" -type f \( -name '*.cpp' -o -name '*.h' \) -exec grep -nHE "$(including "$2")" {} + || true)
    if [ -n "$found" ]; then
        climbs="$climbs$found
"
    fi
}
check_floor src/shell "scenes/|puzzle/|$top"
check_floor src/files "scenes/|puzzle/|$top"
check_floor src/puzzle "scenes/|$top"
check_floor src/scenes "$top"
if [ -n "$climbs" ]; then
    printf 'floors: these include from a floor above their own:\n%s' "$climbs" >&2
    exit 1
fi
echo "floors: every include stays on its floor or goes down"
