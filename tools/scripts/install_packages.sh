#!/bin/sh
# Installs the Debian packages listed in the given files (one name a line,
# '#' comments) that are not installed yet. As root it runs apt-get; otherwise
# it prints the exact command to run and fails.
set -eu

wanted=$(cat "$@" | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
# A name that an installed package provides counts as installed (a nodejs
# from elsewhere that brings its own npm).
provided=$(dpkg-query -W -f='${db:Status-Abbrev}|${Provides}\n' 2>/dev/null |
    sed -n 's/^ii *|//p' | tr ',' '\n' | sed 's/(.*//; s/^ *//; s/ *$//' | grep -v '^$' || true)
missing=""
for package in $wanted; do
    if printf '%s\n' "$provided" | grep -qx "$package"; then
        continue
    fi
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Missing packages. Install them with:" >&2
    echo "  sudo apt-get install -y$missing" >&2
    exit 1
fi
echo "Installing:$missing"
export DEBIAN_FRONTEND=noninteractive
# A fresh machine has no package lists yet; refresh them when an install fails.
apt-get install -y --no-install-recommends $missing </dev/null ||
    { apt-get update </dev/null && apt-get install -y --no-install-recommends $missing </dev/null; }
