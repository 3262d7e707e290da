#!/bin/sh
# Makes the Windows zip and installer twice from the last commit, each time
# with tools/scripts/package_windows.sh in a fresh clone, the two clones in
# folders of different names and lengths, and checks that each pair is the
# same file byte for byte. The Windows library comes from its cache, shared
# by both. Outside a git checkout there is no commit to clone: the test is
# skipped (status 77).
# Usage: packages_reproducible.sh SOURCE_DIR VERSION
set -eu
source=$1
version=$2
skipped=77

commit=$(git -C "$source" rev-parse --verify -q HEAD 2>/dev/null) ||
    { echo "not a git checkout: no commit to build twice"; exit $skipped; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrelle-windows-reproducible.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP
files="kestrelle-$version-windows-x64.zip kestrelle-$version-setup.exe"

build_in() {
    clone="$scratch/$1"
    git clone -q --no-checkout "$source" "$clone"
    git -C "$clone" checkout -q --detach "$commit"
    started=$(date +%s)
    if ! "$clone/tools/scripts/package_windows.sh" >"$scratch/${1%%/*}.log" 2>&1; then
        tail -n 40 "$scratch/${1%%/*}.log" >&2
        echo "FAIL: packaging in $1 failed" >&2
        exit 1
    fi
    for file in $files; do
        [ -f "$clone/build/windows/$file" ] || { echo "FAIL: no $file made in $1" >&2; exit 1; }
    done
    echo "made both in $1 in $(($(date +%s) - started)) s"
}
build_in k
build_in another-folder/with-a-much-longer-name
first="$scratch/k/build/windows"
second="$scratch/another-folder/with-a-much-longer-name/build/windows"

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
        (cd "$dir/packaging/windows/package/stage" && find . -type f | LC_ALL=C sort | xargs sha256sum) \
            >"$scratch/$which.stage.txt"
    done
    diff -u "$scratch/first.stage.txt" "$scratch/second.stage.txt" >&2 || true
    diff -u "$scratch/first.zip.txt" "$scratch/second.zip.txt" | head -n 60 >&2 || true
    exit 1
fi
