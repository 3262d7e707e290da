#!/bin/sh
# Runs a program with the harness's environment as a build registers it for
# one of its tests (add_harness_suite): the platform, the game, the data
# files, the harness's path, the scratch folder. The one way a program run
# by hand (a benchmark at length, the screenshots, the soak) gets what a
# suite gets from ctest.
# Usage: tools/scripts/with_harness.sh BUILD_DIR TEST PROGRAM [ARGUMENTS...]
set -eu
[ $# -ge 3 ] || { echo "usage: $0 BUILD_DIR TEST PROGRAM [ARGUMENTS...]" >&2; exit 2; }
build=$1
test=$2
shift 2
environment=$(ctest --test-dir "$build" --show-only=json-v1 | python3 -c '
import json, sys
for test in json.load(sys.stdin)["tests"]:
    if test["name"] == sys.argv[1]:
        for property in test.get("properties", []):
            if property["name"] == "ENVIRONMENT":
                print("\n".join(property["value"]))' "$test")
[ -n "$environment" ] || { echo "$0: no test $test in $build (build it first)" >&2; exit 1; }
set -f
IFS='
'
# shellcheck disable=SC2086 # one NAME=value a line
export $environment
unset IFS
set +f
exec "$@"
