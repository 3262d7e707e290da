#!/bin/sh
# Judges the Debian package by Debian's own tools and rules: lintian finds no
# error, no warning and no missing hardening; the AppStream metadata, the menu
# entry and the manual page validate; the game is built with the hardening
# flags dpkg-buildflags gives and is stripped; the version is the same in the
# package, its changelog, its manual page and its metadata.
# Usage: check_debian_standards.sh BUILD_DIR VERSION APP_ID
set -eu
app_id=$3
. "$(dirname "$0")/package_test_common.sh"

root="$scratch/root"
dpkg -x "$deb" "$root"

# --- lintian -------------------------------------------------------------------
# Errors and warnings fail; so does any missing hardening, which lintian
# reports only as information.
status=0
lintian --display-info "$deb" >"$scratch/lintian" 2>"$scratch/lintian.err" || status=$?
grep -v 'running with root privileges' "$scratch/lintian.err" >&2 || true
cat "$scratch/lintian"
grep -q '^[EW]: ' "$scratch/lintian" && fail "lintian reports errors or warnings"
grep -q 'hardening-no-' "$scratch/lintian" && fail "lintian finds hardening missing"
# It fails on errors, found above; any other failure is lintian's own.
[ "$status" -eq 0 ] || grep -q '^E: ' "$scratch/lintian" || fail "lintian ended with status $status"

# --- AppStream metadata and the menu entry ------------------------------------
metainfo="$root/usr/share/metainfo/$app_id.metainfo.xml"
entry="$root/usr/share/applications/$app_id.desktop"
if appstreamcli validate --no-net "$metainfo" >"$scratch/appstream" 2>&1; then
    grep -q '^ *[EW]: ' "$scratch/appstream" && { cat "$scratch/appstream" >&2; fail "appstreamcli warns about the metadata"; }
else
    cat "$scratch/appstream" >&2
    fail "appstreamcli rejects the metadata"
fi
# The metadata names the menu entry that starts the game, and the command.
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $app_id.desktop"
[ -f "$entry" ] || fail "no menu entry $app_id.desktop to launch"
grep -q '<binary>kestrelle</binary>' "$metainfo" && [ -x "$root/usr/games/kestrelle" ] ||
    fail "the metadata does not provide the kestrelle command"
desktop-file-validate "$entry" >&2 || fail "desktop-file-validate rejects the menu entry"

# --- Manual page -----------------------------------------------------------------
page="$root/usr/share/man/man6/kestrelle.6.gz"
lexgrog "$page" >"$scratch/lexgrog" 2>&1 || { cat "$scratch/lexgrog" >&2; fail "lexgrog finds no NAME line"; }
LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" >"$scratch/page" 2>"$scratch/page.warnings" ||
    fail "man cannot render the page"
[ -s "$scratch/page.warnings" ] && { cat "$scratch/page.warnings" >&2; fail "man warns about the page"; }
for section in NAME SYNOPSIS DESCRIPTION CONTROLS FILES 'EXIT STATUS' ENVIRONMENT 'SEE ALSO'; do
    grep -qx "$section" "$scratch/page" || fail "the manual page has no $section section"
done

# --- One version ---------------------------------------------------------------
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package is not version $version"
zcat "$root/usr/share/doc/kestrelle/changelog.gz" >"$scratch/changelog"
changelog_version=$(dpkg-parsechangelog -l "$scratch/changelog" -S Version)
[ "$changelog_version" = "$version" ] || fail "the changelog's entry is $changelog_version, not $version"
tail -n 1 "$scratch/page" | grep -q "kestrelle $version " || fail "the manual page does not give version $version"
grep -q "<release version=\"$version\" date=\"[0-9-]*\"" "$metainfo" || fail "the metadata has no release $version"

# --- Hardening -------------------------------------------------------------------
# What the packaged game shows itself: position independent, relocations
# read-only and bound at start, stack protector and fortified calls, and
# stripped of debug data and compiler comments.
game="$root/usr/lib/games/kestrelle/kestrelle"
readelf -hW "$game" | grep -q 'Type: *DYN' || fail "the game is not position independent"
readelf -dW "$game" | grep -q 'FLAGS_1.*PIE' || fail "the game is not marked PIE"
readelf -lW "$game" | grep -q GNU_RELRO || fail "the game has no read-only relocations (relro)"
readelf -dW "$game" | grep -Eq 'BIND_NOW|FLAGS_1.* NOW' || fail "the game binds lazily (no -z now)"
readelf --dyn-syms -W "$game" >"$scratch/symbols"
grep -q ' __stack_chk_fail@' "$scratch/symbols" || fail "the game has no stack protector"
grep -Eq ' __[a-z0-9_]+_chk@' "$scratch/symbols" || fail "the game calls no fortified function"
readelf -SW "$game" | grep -Eo '\.(debug|zdebug)[a-z_.]*|\.comment|\.symtab' | sort -u >"$scratch/extra_sections"
[ -s "$scratch/extra_sections" ] && fail "the game keeps $(tr '\n' ' ' <"$scratch/extra_sections")"

# What only the compiler saw: every source of the game was compiled with each
# hardening flag of dpkg-buildflags (hardening=+all), and with -fcf-protection
# on the PCs that have it.
wanted=$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CXXFLAGS
    DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)
wanted=$(printf '%s\n' $wanted | grep -E '^-(fstack-protector|fcf-protection|Wformat|Werror=format|D_FORTIFY_SOURCE)' || true)
case $arch in amd64 | i386) wanted="$wanted -fcf-protection" ;; esac
[ -n "$wanted" ] || fail "dpkg-buildflags gives no hardening flags"
commands="$build/compile_commands.json"
if [ ! -f "$commands" ]; then
    fail "no $commands to read the game's compile flags from"
else
    grep -E '"command": .*/src/([a-z_]+/)?[a-z_]+\.cpp' "$commands" >"$scratch/game_commands"
    [ -s "$scratch/game_commands" ] || fail "no compile command for the game's sources"
    for flag in $wanted; do
        missing=$(grep -cv -- " $flag " "$scratch/game_commands" || true)
        [ "$missing" -eq 0 ] || fail "$missing of the game's sources compiled without $flag"
    done
fi
echo "hardening flags checked: $(echo $wanted)"

[ "$failures" -eq 0 ] || give_up "$failures check(s) failed"
echo "package meets Debian's standards"
