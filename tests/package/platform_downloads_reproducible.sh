#!/bin/sh
# Makes a cross-built platform's downloads twice from the last commit, each
# time with the configure preset and the build target given in a fresh
# clone, the two clones in folders of different names and lengths, and
# checks that each pair is the same file byte for byte. The platform's
# library comes from the cache folder given (a cache variable of the preset),
# shared by both. Outside a git checkout there is no commit to clone: the
# test is skipped (status 77). Then the maintainers' command for the
# platform's downloads (tools/scripts/package_downloads.sh PLATFORM), run in
# the first clone where nothing changed since, must name the same files.
# Usage: platform_downloads_reproducible.sh SOURCE_DIR PLATFORM PRESET CACHE_VARIABLE=FOLDER TARGET FILE...
set -eu
. "$(dirname "$0")/two_clones.sh"
platform=$2
preset=$3
cache_setting=$4
target=$5
shift 5
files="$*"

for clone in "$first_clone" "$second_clone"; do
    started=$(date +%s)
    git clone -q --no-checkout "$two_clones_source" "$clone"
    git -C "$clone" checkout -q --detach "$commit"
    if ! (cd "$clone" && cmake --preset "$preset" -D"$cache_setting" &&
        cmake --build --preset "$preset" --target "$target") >"$clone.log" 2>&1; then
        tail -n 40 "$clone.log" >&2
        echo "FAIL: the preset $preset failed in $clone" >&2
        exit 1
    fi
    for file in $files; do
        [ -f "$clone/build/$preset/$file" ] || { echo "FAIL: no $file made in $clone" >&2; exit 1; }
    done
    echo "made them in $clone in $(($(date +%s) - started)) s"
done
first="$first_clone/build/$preset"
second="$second_clone/build/$preset"

# The configure keeps the cache folder given above, so nothing is rebuilt.
if ! printed=$("$first_clone/tools/scripts/package_downloads.sh" "$platform" 2>"$first_clone.package.log"); then
    tail -n 40 "$first_clone.package.log" >&2
    echo "FAIL: package_downloads.sh $platform failed on an unchanged tree" >&2
    exit 1
fi
expected=""
for file in $files; do
    expected="$expected$first/$file
"
done
if [ "$printed
" != "$expected" ]; then
    printf 'FAIL: package_downloads.sh %s printed:\n%s\nnot:\n%s' "$platform" "$printed" "$expected" >&2
    exit 1
fi
echo "package_downloads.sh $platform names them on an unchanged tree"

differ=0
for file in $files; do
    if cmp -s "$first/$file" "$second/$file"; then
        echo "$file: the same, $(wc -c <"$first/$file") bytes"
        continue
    fi
    differ=1
    echo "FAIL: $file differs between the two builds" >&2
    cmp -l "$first/$file" "$second/$file" | head -n 10 >&2 || true
    case $file in
    *.zip)
        # Where: the zip's entries, and which of their contents differ.
        for which in first second; do
            eval "dir=\$$which"
            unzip -Zv "$dir/$file" | tail -n +2 >"$scratch/$which.entries.txt"
            mkdir -p "$scratch/$which"
            unzip -q -o "$dir/$file" -d "$scratch/$which"
            (cd "$scratch/$which" && find . -type f | LC_ALL=C sort | xargs sha256sum) \
                >"$scratch/$which.contents.txt"
        done
        diff -u "$scratch/first.contents.txt" "$scratch/second.contents.txt" >&2 || true
        diff -u "$scratch/first.entries.txt" "$scratch/second.entries.txt" | head -n 60 >&2 || true
        ;;
    esac
done
exit $differ
