#!/bin/sh
# Runs ./check on a pristine Debian of another release, as a newcomer on it
# would: a minimal system made with debootstrap from this machine's own Debian
# archive, a clone of the last commit in it, and ./check run there as root in
# a chroot, from nothing installed. Its output is this script's output; its
# exit status is this script's.
# Usage: check_on_debian.sh [SUITE]   (default trixie, Debian 13)
# Needs root. The commit checked is HEAD: commit first.
# The minimal system is kept as a tarball in $KESTRELLE_DEBIAN_CACHE (default
# /var/tmp/kestrelle-debian) and made again when it is a week old.
set -eu
suite=${1:-trixie}
source=$(cd "$(dirname "$0")/../.." && pwd)
cache=${KESTRELLE_DEBIAN_CACHE:-/var/tmp/kestrelle-debian}/$suite
root="$cache/root"
pristine="$cache/pristine.tar"

[ "$(id -u)" -eq 0 ] || { echo "check_on_debian.sh: needs root (debootstrap, chroot, mounts)" >&2; exit 2; }
"$source/tools/scripts/install_packages.sh" "$source/tools/packages/ci/other_release.txt"

# The Debian archive this machine installs from (debian_archive).
. "$source/tools/scripts/debian_archive.sh"

mounts_under_root() {
    grep -c " $(realpath -m "$root")/" /proc/mounts || true
}
unmount_all() {
    for m in dev/shm dev/pts dev sys proc; do
        mountpoint -q "$root/$m" 2>/dev/null && umount "$root/$m"
    done
    return 0
}
trap unmount_all EXIT
trap 'exit 1' INT TERM HUP

mkdir -p "$cache"
if [ -f "$pristine" ] && [ -n "$(find "$pristine" -mtime +6)" ]; then
    rm -f "$pristine"
fi
if [ ! -f "$pristine" ]; then
    archive=$(debian_archive | head -n 1)
    [ -n "$archive" ] || { echo "check_on_debian.sh: no Debian archive found in this machine's apt sources" >&2; exit 2; }
    echo "making a minimal Debian $suite from $archive (a few minutes)"
    unmount_all
    [ "$(mounts_under_root)" -eq 0 ] || { echo "mounts remain under $root: not cleaning" >&2; exit 2; }
    rm -rf --one-file-system "$root"
    # An older debootstrap may lack the script of a newer suite; sid's serves.
    script=/usr/share/debootstrap/scripts/$suite
    [ -e "$script" ] || script=/usr/share/debootstrap/scripts/sid
    if ! debootstrap --variant=minbase "$suite" "$root" "$archive" "$script" >"$cache/debootstrap.log" 2>&1; then
        tail -n 20 "$cache/debootstrap.log" >&2
        echo "check_on_debian.sh: debootstrap failed" >&2
        exit 2
    fi
    tar -C "$root" -cf "$pristine.part" . && mv "$pristine.part" "$pristine"
fi

# A pristine system every run: nothing from the last run is left in it.
unmount_all
[ "$(mounts_under_root)" -eq 0 ] || { echo "mounts remain under $root: not cleaning" >&2; exit 2; }
rm -rf --one-file-system "$root"
mkdir -p "$root"
tar -C "$root" -xf "$pristine"
for m in proc sys dev dev/pts; do
    mount --bind "/$m" "$root/$m"
done
if mountpoint -q /dev/shm; then
    mount --bind /dev/shm "$root/dev/shm"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
# The certificate authorities added to this machine by hand (a network's
# proxy, say) are trusted in the pristine system as here, where a program
# that downloads over HTTPS (npm) looks for them: the pristine system is on
# this machine's network.
certificates=""
for certificate in /usr/local/share/ca-certificates/*.crt; do
    [ -f "$certificate" ] || continue
    cat "$certificate" >>"$root/etc/local-certificates.pem"
    certificates="NODE_EXTRA_CA_CERTS=/etc/local-certificates.pem"
done
mkdir -p "$root/home/newcomer"
git clone -q "$source" "$root/home/newcomer/kestrelle"

echo "./check on a pristine Debian $suite, commit $(git -C "$source" rev-parse --short HEAD)"
started=$(date +%s)
status=0
# shellcheck disable=SC2086 # no certificates, no word
chroot "$root" /usr/bin/env -i HOME=/root LANG=C.UTF-8 TERM=dumb $certificates \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/sh -c 'cd /home/newcomer/kestrelle && ./check' </dev/null || status=$?
echo "./check on Debian $suite: exit $status after $(($(date +%s) - started)) s"
exit $status
