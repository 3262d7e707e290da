#!/bin/sh
# Builds the Debian package twice from the last commit, each time with
# tools/scripts/package.sh in a fresh clone, the two clones in folders of
# different names and lengths, and checks that the two packages are the same
# file byte for byte. Outside a git checkout there is no commit to clone: the
# test is skipped (status 77).
# Usage: check_reproducible.sh SOURCE_DIR VERSION
set -eu
source=$1
version=$2
skipped=77

commit=$(git -C "$source" rev-parse --verify -q HEAD 2>/dev/null) ||
    { echo "not a git checkout: no commit to build twice"; exit $skipped; }

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrelle-reproducible.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP
arch=$(dpkg --print-architecture)
deb_name="kestrelle_${version}_${arch}.deb"
started=$(date +%s)

build_in() {
    clone="$scratch/$1"
    git clone -q --no-checkout "$source" "$clone"
    git -C "$clone" checkout -q --detach "$commit"
    if ! "$clone/tools/scripts/package.sh" >"$scratch/${1%%/*}.log" 2>&1; then
        tail -n 40 "$scratch/${1%%/*}.log" >&2
        echo "FAIL: packaging in $1 failed" >&2
        exit 1
    fi
    [ -f "$clone/build/game/$deb_name" ] || { echo "FAIL: no $deb_name built in $1" >&2; exit 1; }
}
build_in k
build_in another-folder/with-a-much-longer-name
first="$scratch/k/build/game/$deb_name"
second="$scratch/another-folder/with-a-much-longer-name/build/game/$deb_name"
echo "built $deb_name twice from ${commit%"${commit#????????????}"} in $(($(date +%s) - started)) s"

if cmp "$first" "$second"; then
    echo "the two packages are the same, $(wc -c <"$first") bytes"
    exit 0
fi
# Where they differ: the archive's entries, then the files' checksums.
for which in first second; do
    eval "deb=\$$which"
    dpkg-deb -I "$deb" >"$scratch/$which.info"
    dpkg-deb -c "$deb" >>"$scratch/$which.info"
    dpkg-deb --ctrl-tarfile "$deb" | tar -xOf - ./md5sums >>"$scratch/$which.info"
done
diff -u "$scratch/first.info" "$scratch/second.info" >&2 || true
echo "FAIL: two builds of one commit in different folders give different packages" >&2
exit 1
