#!/bin/sh
# The robustness steps that ./check runs after the test suite, each a
# workflow of CMakePresets.json in its own build folder: a short fuzz of
# every target (KESTRELLE_FUZZ_SECONDS each, default 8), then the unit tests
# under AddressSanitizer and UndefinedBehaviorSanitizer, and the runner and
# tick tests under ThreadSanitizer. Fails when any step fails, after running
# them all.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cd "$root"
status=0
cmake --workflow --preset fuzz || status=1
cmake --workflow --preset asan || status=1
# Some kernels place memory where ThreadSanitizer does not expect it; without
# address randomisation it always finds its layout.
if setarch "$(uname -m)" -R true 2>/dev/null; then
    setarch "$(uname -m)" -R cmake --workflow --preset tsan || status=1
else
    cmake --workflow --preset tsan || status=1
fi
if [ $status -ne 0 ]; then
    echo "robustness checks FAILED" >&2
fi
exit $status
