#!/bin/sh
# Makes the Windows zip and installer twice from the last commit, each time
# with the two steps of the workflow windows in a fresh clone, the two
# clones in folders of different names and lengths, and checks that each
# pair is the same file byte for byte. The Windows library comes from the
# cache folder given, shared by both. Outside a git checkout there is no
# commit to clone: the test is skipped (status 77).
# Usage: packages_reproducible.sh SOURCE_DIR LIBRARY_CACHE ZIP SETUP
set -eu
cache=$2
zip=$3
files="$3 $4"
. "$(dirname "$0")/../../../tests/package/two_clones.sh"

for clone in "$first_clone" "$second_clone"; do
    started=$(date +%s)
    git clone -q --no-checkout "$two_clones_source" "$clone"
    git -C "$clone" checkout -q --detach "$commit"
    if ! (cd "$clone" && cmake --preset windows -DKESTRELLE_WINDOWS_CACHE="$cache" &&
        cmake --build --preset windows) >"$clone.log" 2>&1; then
        tail -n 40 "$clone.log" >&2
        echo "FAIL: the workflow windows failed in $clone" >&2
        exit 1
    fi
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
        unzip -Zv "$dir/$zip" | tail -n +2 >"$scratch/$which.zip.txt"
        (cd "$dir/platforms/windows/packaging/package/stage" && find . -type f | LC_ALL=C sort | xargs sha256sum) \
            >"$scratch/$which.stage.txt"
    done
    diff -u "$scratch/first.stage.txt" "$scratch/second.stage.txt" >&2 || true
    diff -u "$scratch/first.zip.txt" "$scratch/second.zip.txt" | head -n 60 >&2 || true
    exit 1
fi
