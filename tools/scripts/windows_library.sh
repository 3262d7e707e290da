#!/bin/sh
# Makes the game's library for 64-bit Windows: Allegro 4.4's source from
# Debian's archive (the tarball checked against tools/windows/allegro.sha256),
# the project's patches (tools/windows/patches/*.patch) applied, built static
# with the mingw-w64 toolchain (tools/windows/x86_64-w64-mingw32.cmake).
# Prints the folder it is installed in (include/, lib/) on its last line.
#
# The library is built once and reused: it lives in
#   ${KESTRELLE_WINDOWS_CACHE:-/var/tmp/kestrelle-windows}/allegro-KEY/
# where KEY is a hash of the tarball's checksum, the patches, the toolchain
# file, this script and the cross compiler's version; a change in any of
# them builds it again. A build goes into a scratch folder that is renamed
# into place only once complete, so a stopped build leaves nothing that is
# used.
#
# The source tarball comes from Debian's archive (allegro_tarball.sh), kept
# in the cache's downloads/ folder.
#
# As a proof aid, KESTRELLE_WINDOWS_LEAVE_OUT names patch files (space
# separated, e.g. 0001-directinput-plain-system-devices.patch) to leave out:
# the library is then built without them, in a folder of its own.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cache=${KESTRELLE_WINDOWS_CACHE:-/var/tmp/kestrelle-windows}
toolchain=$root/tools/windows/x86_64-w64-mingw32.cmake
checksum_file=$root/tools/windows/allegro.sha256
leave_out=${KESTRELLE_WINDOWS_LEAVE_OUT:-}

say() { echo "windows_library.sh: $*" >&2; }

tarball=$(awk '{ print $2 }' "$checksum_file")
patch_dir=$root/tools/windows/patches
patches=""
for patch in "$patch_dir"/*.patch; do
    name=$(basename "$patch")
    case " $leave_out " in
    *" $name "*) say "leaving out $name" ;;
    *) patches="$patches $name" ;;
    esac
done
for name in $leave_out; do
    [ -f "$patch_dir/$name" ] || { say "KESTRELLE_WINDOWS_LEAVE_OUT: no patch $name"; exit 2; }
done

# The cross compiler as its packages give it: an update of GCC, binutils or
# the Windows headers builds the library again.
compiler=$(awk -F'[ ()]+' '$1 == "set" && $2 == "CMAKE_C_COMPILER" { print $3 }' "$toolchain")
command -v "$compiler" >/dev/null ||
    { say "no $compiler: install the packages of tools/packages/windows_build.txt"; exit 2; }
compiler_version() {
    "$compiler" --version | head -n 1
    dpkg-query -W -f '${Package} ${Version}\n' \
        "$(dpkg-query -S "$(readlink -f "$(command -v "$compiler")")" | cut -d: -f1)" \
        binutils-mingw-w64-x86-64 mingw-w64-x86-64-dev 2>/dev/null || true
}
key=$({
    cat "$checksum_file"
    for name in $patches; do echo "$name"; cat "$patch_dir/$name"; done
    cat "$toolchain" "$0"
    compiler_version
} | sha256sum | cut -c1-16)
prefix=$cache/allegro-$key
if [ -f "$prefix/lib/liballeg.a" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
# One build at a time: a second caller waits, then finds the library built.
exec 9>"$cache/build.lock"
flock 9
if [ -f "$prefix/lib/liballeg.a" ]; then
    echo "$prefix"
    exit 0
fi
# Scratch folders of builds that were stopped.
find "$cache" -maxdepth 1 -name 'allegro-*.part.*' -exec rm -rf {} + 2>/dev/null || true
scratch=$(mktemp -d "$prefix.part.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
trap 'exit 1' INT TERM HUP
started=$(date +%s)

# --- The tarball: kept in the cache once checked ---------------------------
source_tarball=$("$root/tools/scripts/allegro_tarball.sh" "$cache")
fetched=$(date +%s)

# --- Unpack, patch, build, install ------------------------------------------
mkdir -p "$scratch/source"
tar -xzf "$source_tarball" -C "$scratch/source" --strip-components=1
for name in $patches; do
    say "applying $name"
    patch -d "$scratch/source" -p1 --quiet --forward --no-backup-if-mismatch <"$patch_dir/$name"
done
say "building (a minute or two)"
# The library's own CMake file asks for an old CMake; newer ones need the
# minimum raised, which older ones ignore.
cmake -S "$scratch/source" -B "$scratch/build" -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_POLICY_VERSION_MINIMUM=3.5 \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="-ffile-prefix-map=$scratch/source=allegro" \
    -DCMAKE_INSTALL_PREFIX="$scratch/install" \
    -DSHARED=OFF \
    -DWANT_ALLEGROGL=OFF -DWANT_LOADPNG=OFF -DWANT_LOGG=OFF -DWANT_JPGALLEG=OFF \
    -DWANT_EXAMPLES=OFF -DWANT_TOOLS=OFF -DWANT_TESTS=OFF -DWANT_DOCS=OFF \
    >"$scratch/configure.log" 2>&1 ||
    { tail -n 30 "$scratch/configure.log" >&2; say "configuring the library failed"; exit 1; }
cmake --build "$scratch/build" -j2 >"$scratch/build.log" 2>&1 ||
    { tail -n 30 "$scratch/build.log" >&2; say "building the library failed"; exit 1; }
cmake --install "$scratch/build" >"$scratch/install.log" 2>&1 ||
    { tail -n 30 "$scratch/install.log" >&2; say "installing the library failed"; exit 1; }
[ -f "$scratch/install/lib/liballeg.a" ] || { say "no lib/liballeg.a was installed"; exit 1; }
{
    echo "source $tarball"
    for name in $patches; do echo "patch $name"; done
    compiler_version
} >"$scratch/install/built-from.txt"

# Into place in one step. A folder left there without the library (made by
# hand, or half removed) gives way.
[ -f "$prefix/lib/liballeg.a" ] || rm -rf "$prefix"
mv -T "$scratch/install" "$prefix"
say "built in $(($(date +%s) - fetched)) s (fetching $((fetched - started)) s): $prefix"
echo "$prefix"
