#!/bin/sh
# Builds the Debian package twice from the last commit, each time with
# tools/scripts/package.sh in a fresh clone, the two clones in folders of
# different names and lengths, and checks that the two packages are the same
# file byte for byte. Outside a git checkout there is no commit to clone: the
# test is skipped (status 77).
# Usage: check_reproducible.sh SOURCE_DIR VERSION
set -eu
version=$2
. "$(dirname "$0")/two_clones.sh"
arch=$(dpkg --print-architecture)
deb_name="kestrelle_${version}_${arch}.deb"
started=$(date +%s)

for clone in "$first_clone" "$second_clone"; do
    run_in_clone "$clone" tools/scripts/package.sh
    [ -f "$clone/build/game/$deb_name" ] || { echo "FAIL: no $deb_name built in $clone" >&2; exit 1; }
done
first="$first_clone/build/game/$deb_name"
second="$second_clone/build/game/$deb_name"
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
