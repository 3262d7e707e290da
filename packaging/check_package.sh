#!/bin/sh
# Builds the Debian package, reads its control data and file list, unpacks it
# without installing, validates the menu entry, then starts the unpacked game
# by name through its launcher, from an unrelated folder, on a private X
# server, waits for the title screen and leaves with Escape.
# Usage: check_package.sh BUILD_DIR VERSION
set -eu
build=$1
version=$2

scratch=$(mktemp -d "${TMPDIR:-/tmp}/kestrelle-package.XXXXXX")
xvfb_pid=
game_pid=
cleanup() {
    if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; fi
    if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
give_up() { echo "FAIL: $*" >&2; exit 1; }

# --- The package file ------------------------------------------------------
arch=$(dpkg --print-architecture)
started=$(date +%s)
cpack --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
    { cat "$scratch/cpack.log" >&2; give_up "cpack failed"; }
deb="$scratch/out/kestrelle_${version}_${arch}.deb"
[ -f "$deb" ] || { ls "$scratch/out" >&2; give_up "no package named ${deb##*/}"; }
echo "built ${deb##*/} in $(($(date +%s) - started)) s"

# --- Control data ----------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
for expected in "Package kestrelle" "Version $version" "Architecture $arch" "Section games"; do
    name=${expected%% *}
    value=$(field "$name")
    [ "$value" = "${expected#* }" ] || fail "$name is '$value', expected '${expected#* }'"
done
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"

# Depends: the Allegro runtime with a version, the C and C++ runtimes at most.
depends=$(field Depends)
echo "Depends: $depends"
echo "$depends" | grep -Eq '(^|, )liballegro4\.4 \(>= [^)]+\)' ||
    fail "Depends lacks a versioned liballegro4.4"
for dependency in $(echo "$depends" | sed 's/([^)]*)//g; s/[,|]/ /g'); do
    case $dependency in
        liballegro4.4 | libc6 | libstdc++6 | libgcc-s1) ;;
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
# waiting for a click.
mkdir "$scratch/bin" "$scratch/elsewhere"
for tool in sh readlink; do
    ln -s "$(command -v "$tool")" "$scratch/bin/$tool"
done

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
tries=0
until [ -s "$scratch/display" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { cat "$scratch/xvfb.log" >&2; give_up "Xvfb did not start"; }
    sleep 0.1
done
display=":$(head -n 1 "$scratch/display")"

started=$(date +%s)
(cd "$scratch/elsewhere" &&
    exec env -i PATH="$root/usr/games:$scratch/bin" DISPLAY="$display" kestrelle) \
    >"$scratch/game.log" 2>&1 &
game_pid=$!

# The title sits right-aligned at x=700 from y=40, START at x=310, y=420; the
# caption before it lies further left, so both regions light up only on the
# title screen.
region_lit() {
    [ "$(convert "$scratch/screen.png" -crop "$1" +repage -format '%[max]' info:)" != 0 ]
}
tries=0
until import -display "$display" -window root "$scratch/screen.png" 2>/dev/null &&
    region_lit 100x20+600+40 && region_lit 100x20+310+420; do
    kill -0 "$game_pid" 2>/dev/null || { cat "$scratch/game.log" >&2; give_up "the game ended before its title screen"; }
    tries=$((tries + 1))
    [ "$tries" -le 150 ] || { cat "$scratch/game.log" >&2; give_up "no title screen after 30 s"; }
    sleep 0.2
done
echo "title screen after $(($(date +%s) - started)) s"

# Held a moment so that a logic step sees it down.
DISPLAY=$display xdotool keydown Escape
sleep 0.3
DISPLAY=$display xdotool keyup Escape
tries=0
while kill -0 "$game_pid" 2>/dev/null; do
    tries=$((tries + 1))
    [ "$tries" -le 100 ] || { cat "$scratch/game.log" >&2; give_up "the game did not end on Escape"; }
    sleep 0.1
done
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || { cat "$scratch/game.log" >&2; fail "the game ended with status $status"; }

[ "$failures" -eq 0 ] || give_up "$failures check(s) failed"
echo "package checks passed"
