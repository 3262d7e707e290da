#!/bin/sh
# Makes the Windows zip and installer twice from the last commit, each time
# with tools/scripts/package_windows.sh in a fresh clone, the two clones in
# folders of different names and lengths, and checks that each pair is the
# same file byte for byte. The Windows library comes from its cache, shared
# by both. Outside a git checkout there is no commit to clone: the test is
# skipped (status 77).
# Usage: packages_reproducible.sh SOURCE_DIR VERSION
set -eu
version=$2
. "$(dirname "$0")/../../../tests/package/two_clones.sh"
files="kestrelle-$version-windows-x64.zip kestrelle-$version-setup.exe"

for clone in "$first_clone" "$second_clone"; do
    started=$(date +%s)
    run_in_clone "$clone" tools/scripts/package_windows.sh
    for file in $files; do
        [ -f "$clone/build/windows/$file" ] || { echo "FAIL: no $file made in $clone" >&2; exit 1; }
    done
    echo "made both in $clone in $(($(date +%s) - started)) s"
done
first="$first_clone/build/windows"
second="$second_clone/build/windows"

differ=0
for file in $files; do
    if cmp -s "$first/$file" "$second/$file"; then
        echo "$file: the same, $(wc -c <"$first/$file") bytes"
        continue
    fi
    differ=1
    echo "FAIL: $file differs between the two builds" >&2
    cmp -l "$first/$file" "$second/$file" | head -n 10 >&2 || true
done
if [ $differ -ne 0 ]; then
    # Where: the zip's entries and the staged files (the installer's input).
    for which in first second; do
        eval "dir=\$$which"
        unzip -Zv "$dir/kestrelle-$version-windows-x64.zip" | tail -n +2 >"$scratch/$which.zip.txt"
        (cd "$dir/platforms/windows/packaging/package/stage" && find . -type f | LC_ALL=C sort | xargs sha256sum) \
            >"$scratch/$which.stage.txt"
    done
    diff -u "$scratch/first.stage.txt" "$scratch/second.stage.txt" >&2 || true
    diff -u "$scratch/first.zip.txt" "$scratch/second.zip.txt" | head -n 60 >&2 || true
    exit 1
fi
