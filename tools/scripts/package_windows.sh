#!/bin/sh
# Builds the Windows game and what a Windows player downloads (workflow
# windows), then prints their paths:
#   build/windows/kestrelle-<version>-windows-x64.zip
#   build/windows/kestrelle-<version>-setup.exe
# The build's own output goes to standard error. Two runs on one commit give
# the same two files, byte for byte.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
"$root/tools/scripts/install_packages.sh" "$root/tools/packages/windows_build.txt" \
    "$root/tools/packages/windows_package.txt" >&2
cd "$root"
cmake --workflow --preset windows >&2
build="$root/build/windows"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for file in "$build/kestrelle-$version-windows-x64.zip" "$build/kestrelle-$version-setup.exe"; do
    [ -f "$file" ] || { echo "FAIL: no $file made" >&2; exit 1; }
    echo "$file"
done
