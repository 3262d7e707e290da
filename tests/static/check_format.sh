#!/bin/sh
# Fails when clang-format would change any C or C++ file of the project
# (the layout is in .clang-format); lists the files that are out of format.
# To mend them: git ls-files '*.c' '*.cpp' '*.h' | xargs clang-format -i
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
# The tracked files; outside a git checkout, every source file but the builds'.
sources() {
    git ls-files '*.c' '*.cpp' '*.h' 2>/dev/null ||
        find . -path './build*' -prune -o -type f \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) -print
}
report=$(mktemp)
trap 'rm -f "$report"' EXIT
# Files in batches over both cores; clang-format names each file it would
# change and fails for it, so a failure without a name is clang-format's own.
status=0
sources | xargs -P2 -n 30 clang-format --dry-run --Werror 2>"$report" >/dev/null || status=$?
out_of_format=$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*clang-format-violations.*/\1/p' "$report" | sort -u | tr '\n' ' ')
if [ -n "$out_of_format" ]; then
    echo "format: out of format (run clang-format -i on them): $out_of_format" >&2
    exit 1
fi
if [ "$status" -ne 0 ]; then
    cat "$report" >&2
    echo "format: clang-format failed" >&2
    exit 1
fi
echo "format: every C and C++ file is in format"
