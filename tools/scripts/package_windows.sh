#!/bin/sh
# Installs what is missing, builds the Windows game and what a Windows
# player downloads (workflow windows), then prints the paths of the two
# downloads, the zip and the installer in build/windows/, as the build
# names them. The build's own output goes to standard error. Two runs on
# one commit give the same two files, byte for byte.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/scripts/install_packages.sh" "$root/tools/packages/windows_build.txt" \
    "$root/tools/packages/windows_package.txt" >&2
cd "$root"
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
cmake --workflow --preset windows >"$log" 2>&1 || status=$?
cat "$log" >&2
[ $status -eq 0 ] || exit $status
made=$(sed -n 's/^-- made //p' "$log")
[ -n "$made" ] || { echo "FAIL: the build made no downloads" >&2; exit 1; }
for file in $made; do
    [ -f "$file" ] || { echo "FAIL: no $file made" >&2; exit 1; }
    echo "$file"
done
