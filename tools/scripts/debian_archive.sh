# Sourced by what fetches from Debian's archive (check_on_debian.sh, and
# cmake/allegro_source.cmake for the libraries' source): which
# archive and suite this machine installs from, read from its own apt
# sources, one-line and deb822 alike. Reads only.

# Prints "URI SUITE" for every enabled binary ("deb") entry of the apt sources.
apt_deb_entries() {
    # One-line sources: deb [options] URI SUITE COMPONENTS...
    cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
        awk '$1 == "deb" { sub(/\[[^]]*\] */, ""); print $2, $3 }'
    # deb822 sources: stanzas of Types:, URIs: and Suites: lines.
    cat /etc/apt/sources.list.d/*.sources 2>/dev/null |
        awk '
            function flush(    i, j, n, m, u, s) {
                if (deb && enabled) {
                    n = split(uris, u, " "); m = split(suites, s, " ")
                    for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[i], s[j]
                }
                deb = 0; enabled = 1; uris = ""; suites = ""
            }
            BEGIN { enabled = 1 }
            /^[ \t]*$/ { flush(); next }
            /^Types:/ { for (i = 2; i <= NF; i++) if ($i == "deb") deb = 1 }
            /^URIs:/ { sub(/^URIs:[ \t]*/, ""); uris = $0 }
            /^Suites:/ { sub(/^Suites:[ \t]*/, ""); suites = $0 }
            /^Enabled:[ \t]*no/ { enabled = 0 }
            END { flush() }'
}

# Prints "URI SUITE" of the Debian archive this machine installs from: the
# entry for this machine's own release (not its security, updates or
# third-party ones). A system made by debootstrap may name its release by
# its role instead (testing, unstable), which serves as well.
debian_archive_entry() {
    release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    apt_deb_entries | awk -v release="$release" '
        $2 == release { print; found = 1; exit }
        $2 ~ /^(stable|testing|unstable|sid)$/ && fallback == "" { fallback = $0 }
        END { if (!found && fallback != "") print fallback }'
}

# Prints the URI alone.
debian_archive() {
    debian_archive_entry | awk '{ print $1 }'
}
