#!/bin/sh
# The hardening steps that ./check runs after the test suite: a short fuzz
# of every target, then the unit tests under the sanitizers. Fails when any
# step fails, after running them all.
# Usage: check_hardening.sh [seconds per fuzz target, default 8]
set -eu
scripts=$(cd "$(dirname "$0")" && pwd)
status=0
"$scripts/fuzz.sh" "${1:-8}" || status=1
"$scripts/sanitizers.sh" || status=1
if [ $status -ne 0 ]; then
    echo "hardening checks FAILED" >&2
fi
exit $status
