#!/bin/sh
# Reads the Debian package's control data and file list (the package that
# build_test_package.sh made for the tests), unpacks it without installing,
# validates the menu entry, then starts the unpacked game by name through its
# launcher, from an unrelated folder, on a private X server, waits for the
# title screen and leaves with Escape.
# Usage: check_package.sh BUILD_DIR VERSION
set -eu
. "$(dirname "$0")/package_test_common.sh"

# --- Control data ----------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
for expected in "Package kestrelle" "Version $version" "Architecture $arch" "Section games"; do
    name=${expected%% *}
    value=$(field "$name")
    [ "$value" = "${expected#* }" ] || fail "$name is '$value', expected '${expected#* }'"
done
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

# Depends: exactly the packages that ship the libraries the game links, as
# dpkg knows them on this release (Allegro's was renamed for 64-bit time_t),
# with Allegro's at a version.
game_binary="$build/kestrelle"
owner_of() {
    # dpkg may record a library under /lib or under /usr/lib, whichever way
    # this system reaches it.
    for path in "$1" "$(readlink -f "$1")" "/usr$1" "${1#/usr}"; do
        owner=$(dpkg-query -S "$path" 2>/dev/null | grep -v "^diversion " | head -n 1)
        [ -n "$owner" ] && { echo "${owner%%:*}"; return 0; }
    done
    return 1
}
needed_packages=""
allegro_package=""
for library in $(readelf -dW "$game_binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    path=$(ldd "$game_binary" | awk -v name="$library" '$1 == name { print $3 }')
    package=$(owner_of "$path") || { fail "no package ships $library ($path)"; continue; }
    needed_packages="$needed_packages $package"
    case $library in liballeg.so.*) allegro_package=$package ;; esac
done
[ -n "$allegro_package" ] || fail "the game does not link Allegro's library"
depends=$(field Depends)
echo "Depends: $depends (the game links libraries of:$needed_packages)"
echo "$depends" | grep -Eq "(^|, )$(echo "$allegro_package" | sed 's/[.+]/\\&/g') \(>= [^)]+\)" ||
    fail "Depends lacks a versioned $allegro_package"
for dependency in $(echo "$depends" | sed 's/([^)]*)//g; s/[,|]/ /g'); do
    case " $needed_packages " in
        *" $dependency "*) ;;
        *) fail "needless dependency $dependency" ;;
    esac
done

# --- Contents ----------------------------------------------------------------
dpkg-deb -c "$deb" >"$scratch/contents"
awk '$1 !~ /^d/ { print $NF }' "$scratch/contents" | sort >"$scratch/files"
sort >"$scratch/expected_files" <<'LIST'
./usr/games/kestrelle
./usr/lib/games/kestrelle/kestrelle
./usr/share/applications/org.example.kestrelle.desktop
./usr/share/doc/kestrelle/changelog.gz
./usr/share/doc/kestrelle/copyright
./usr/share/games/kestrelle/bmp/font.pcx
./usr/share/games/kestrelle/bmp/spritesheet.bmp
./usr/share/games/kestrelle/wav/bgsound.wav
./usr/share/icons/hicolor/128x128/apps/kestrelle.png
./usr/share/icons/hicolor/256x256/apps/kestrelle.png
./usr/share/icons/hicolor/64x64/apps/kestrelle.png
./usr/share/man/man6/kestrelle.6.gz
./usr/share/metainfo/org.example.kestrelle.metainfo.xml
LIST
diff -u "$scratch/expected_files" "$scratch/files" >&2 || fail "unexpected file list (- expected, + packaged)"
awk '$2 != "root/root" { print }' "$scratch/contents" | grep . >&2 && fail "entries not owned by root"
for entry in ./usr/games/kestrelle ./usr/lib/games/kestrelle/kestrelle; do
    awk -v entry="$entry" '$NF == entry { print $1 }' "$scratch/contents" | grep -qx -- '-rwxr-xr-x' ||
        fail "$entry is not mode 755"
done
awk '$1 ~ /^d/ && $1 != "drwxr-xr-x" { print }' "$scratch/contents" | grep . >&2 &&
    fail "directories not mode 755"

root="$scratch/root"
dpkg -x "$deb" "$root"
file -b "$root/usr/lib/games/kestrelle/kestrelle" | grep -q ', stripped' || fail "the game binary is not stripped"
for size in 64 128 256; do
    file -b "$root/usr/share/icons/hicolor/${size}x$size/apps/kestrelle.png" | grep -q "^PNG image data, $size x $size" ||
        fail "the ${size}x$size icon is not a PNG of that size"
done

# --- Menu entry --------------------------------------------------------------
entry="$root/usr/share/applications/org.example.kestrelle.desktop"
desktop-file-validate "$entry" >&2 || fail "desktop-file-validate rejects the menu entry"
entry_key() { sed -n "s/^$1=//p" "$entry"; }
[ "$(entry_key Type)" = Application ] || fail "Type is not Application"
[ -x "$root/usr/games/$(entry_key Exec)" ] || fail "Exec=$(entry_key Exec) is not the launcher"
[ -f "$root/usr/share/icons/hicolor/64x64/apps/$(entry_key Icon).png" ] ||
    fail "Icon=$(entry_key Icon) names no installed icon"
entry_key Categories | grep -q '^Game;LogicGame;$' || fail "Categories are not Game;LogicGame;"

# --- Start the unpacked game -------------------------------------------------
# The launcher gets a PATH with the unpacked games folder and the two tools it
# uses: no xmessage, so a start-up message would go to the output instead of
# waiting for a click. The test harness starts it by name, from an empty
# folder, on a private X server, waits for the title screen and leaves with
# Escape.
mkdir "$scratch/bin"
for tool in sh readlink; do
    ln -s "$(command -v "$tool")" "$scratch/bin/$tool"
done
PYTHONPATH="$(cd "$(dirname "$0")/.." && pwd)" "${KESTRELLE_PYTHON:-python3}" -m harness \
    title-then-escape --path "$root/usr/games:$scratch/bin" -- kestrelle ||
    fail "the unpacked game did not show its title and end cleanly on Escape"

[ "$failures" -eq 0 ] || give_up "$failures check(s) failed"
echo "package checks passed"
