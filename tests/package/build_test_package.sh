#!/bin/sh
# Builds the Debian package once for the package tests, which share it:
# BUILD_DIR/package-test/kestrelle_<version>_<arch>.deb.
# Usage: build_test_package.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2
out="$build/package-test"
deb="$out/kestrelle_${version}_$(dpkg --print-architecture).deb"

rm -rf "$out"
mkdir -p "$out"
started=$(date +%s)
cpack --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 ||
    { cat "$out/cpack.log" >&2; echo "FAIL: cpack failed" >&2; exit 1; }
[ -f "$deb" ] || { ls "$out" >&2; echo "FAIL: no package named ${deb##*/}" >&2; exit 1; }
echo "built ${deb##*/} in $(($(date +%s) - started)) s"
