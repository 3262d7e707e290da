#!/bin/sh
# Builds the game and its Debian package (workflow package, on the preset
# game), build/game/kestrelle_<version>_<arch>.deb
# (build/game/kestrelle_1.0.0_amd64.deb on a 64-bit PC). Only the game is
# built: the package needs nothing else.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/scripts/install_packages.sh" "$root/tools/packages/build.txt" "$root/tools/packages/package.txt"
cd "$root"
cmake --workflow --preset package
