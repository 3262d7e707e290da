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
out_of_format=""
for file in $(sources); do
    if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
        out_of_format="$out_of_format $file"
    fi
done
if [ -n "$out_of_format" ]; then
    echo "format: out of format (run clang-format -i on them):$out_of_format" >&2
    exit 1
fi
echo "format: every C and C++ file is in format"
