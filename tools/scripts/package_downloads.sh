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
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
cmake --workflow --preset "$workflow" >"$log" 2>&1 || status=$?
cat "$log" >&2
[ $status -eq 0 ] || exit $status
made=$(sed -n 's/^-- made //p' "$log")
[ -n "$made" ] || { echo "FAIL: the build made no downloads" >&2; exit 1; }
for file in $made; do
    [ -f "$file" ] || { echo "FAIL: no $file made" >&2; exit 1; }
    echo "$file"
done
