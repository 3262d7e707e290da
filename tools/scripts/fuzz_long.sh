#!/bin/sh
# Fuzzes every target for longer than ./check does: ten minutes each by default.
# Usage: fuzz_long.sh [seconds per target]
set -eu
exec "$(dirname "$0")/fuzz.sh" "${1:-600}"
