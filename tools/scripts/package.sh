#!/bin/sh
# Builds the game and its Debian package, build/kestrelle_<version>_<arch>.deb
# (build/kestrelle_1.0.0_amd64.deb on a 64-bit PC). Only the game is built:
# the package needs nothing else.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/scripts/install_packages.sh" "$root/tools/packages/build.txt" "$root/tools/packages/package.txt"
cd "$root"
cmake --preset package >/dev/null
cmake --build --preset package -j2
cpack --preset package
