#!/bin/sh
# Fetches Allegro 4.4's pinned source tarball from Debian's archive, for the
# builds that make the library themselves (Windows, web). Prints the path of
# the checked tarball (its only line on standard output).
#   allegro_tarball.sh CACHE_FOLDER
# The tarball is kept in CACHE_FOLDER/downloads once checked against
# tools/windows/allegro.sha256, and fetched only when missing there.
#
# The source comes through apt with a private configuration (its own sources
# list with a deb-src entry for this machine's Debian archive, and its own
# lists and cache under the cache folder): apt checks the tarball against the
# archive's signed index, and the machine's own apt setup is only read.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
[ $# -eq 1 ] || { echo "usage: allegro_tarball.sh CACHE_FOLDER" >&2; exit 2; }
cache=$1
checksum_file=$root/tools/windows/allegro.sha256
. "$root/tools/scripts/debian_archive.sh"

say() { echo "allegro_tarball.sh: $*" >&2; }

tarball=$(awk '{ print $2 }' "$checksum_file")
downloads=$cache/downloads
mkdir -p "$downloads"
verified() { (cd "$downloads" && sha256sum --quiet -c "$checksum_file" >/dev/null 2>&1); }
if verified; then
    echo "$downloads/$tarball"
    exit 0
fi

# One fetch at a time: a second caller waits, then finds the tarball there.
exec 8>"$cache/fetch.lock"
flock 8
if verified; then
    echo "$downloads/$tarball"
    exit 0
fi
fetch=$(mktemp -d "$cache/fetch.XXXXXX")
trap 'rm -rf "$fetch"' EXIT
trap 'exit 1' INT TERM HUP

entry=$(debian_archive_entry | head -n 1)
[ -n "$entry" ] || { say "no Debian archive found in this machine's apt sources"; exit 2; }
set -- $entry
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/sources.list.d"
keyring=/usr/share/keyrings/debian-archive-keyring.gpg
options=""
[ -f "$keyring" ] && options="[signed-by=$keyring] "
echo "deb-src $options$1 $2 main" >"$apt_dir/sources.list"
# The tarball is trusted for its pinned checksum, not for the index's
# freshness: an index past its Valid-Until date (as Debian testing's can be
# on a machine whose clock runs ahead) still serves.
private_apt() {
    apt-get -q -o Acquire::Check-Valid-Until=false \
        -o Dir::Etc::SourceList="$apt_dir/sources.list" \
        -o Dir::Etc::SourceParts="$apt_dir/sources.list.d" \
        -o Dir::State::Lists="$apt_dir/lists" \
        -o Dir::Cache="$apt_dir/cache" "$@" </dev/null
}
say "fetching the source of allegro4.4 from $1 $2"
private_apt update >&2
# apt downloads as its own user where it can write.
if [ "$(id -u)" -eq 0 ] && id _apt >/dev/null 2>&1; then chown _apt "$fetch"; fi
(cd "$fetch" && private_apt source --tar-only --download-only allegro4.4 >&2)
[ -f "$fetch/$tarball" ] || { say "apt gave no $tarball"; ls "$fetch" >&2; exit 1; }
if ! (cd "$fetch" && sha256sum --quiet -c "$checksum_file"); then
    say "$tarball does not match the checksum in tools/windows/allegro.sha256"
    exit 1
fi
mv "$fetch/$tarball" "$downloads/$tarball.part" && mv "$downloads/$tarball.part" "$downloads/$tarball"
verified || { say "$tarball changed in the cache"; exit 1; }
echo "$downloads/$tarball"
