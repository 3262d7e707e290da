#!/bin/sh
# Installs what is missing, builds a platform's game and what a player
# downloads for it, then prints the paths of the downloads, as the build
# names them. The build's own output goes to standard error. Two runs on one
# commit give the same files, byte for byte.
# Usage: package_downloads.sh windows   the zip and the installer, build/windows/
#        package_downloads.sh web       the zip for the browser, build/web-release/
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
case ${1:-} in
windows)
    packages="windows_build.txt windows_package.txt"
    workflow=windows
    ;;
web)
    packages="web_build.txt"
    workflow=web-release
    ;;
*)
    echo "usage: $0 windows|web" >&2
    exit 2
    ;;
esac
for list in $packages; do
    "$root/tools/scripts/install_packages.sh" "$root/tools/packages/$list" >&2
done
cd "$root"
# The build's output goes to standard error, so that standard output holds
# the downloads' paths alone.
cmake --workflow --preset "$workflow" >&2
# The build names what it makes for players (downloads.txt); an unchanged
# tree remakes nothing, and the downloads it made before are the ones.
build=build/$workflow
[ -s "$build/downloads.txt" ] || { echo "FAIL: $build names no downloads" >&2; exit 1; }
while read -r name; do
    [ -f "$build/$name" ] || { echo "FAIL: no $build/$name made" >&2; exit 1; }
    echo "$root/$build/$name"
done <"$build/downloads.txt"
