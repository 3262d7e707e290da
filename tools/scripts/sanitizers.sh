#!/bin/sh
# Builds the unit tests twice more: under AddressSanitizer with
# UndefinedBehaviorSanitizer (build-asan/, every unit test), and under
# ThreadSanitizer (build-tsan/, the runner and tick tests, where the timer
# thread and the main thread meet). Any report fails the script.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)

# The two builds are the presets asan and tsan of CMakePresets.json.
build_with() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j2 >/dev/null
}

cd "$root"
echo "sanitizers: unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
build_with asan
# The tests read the shipped data files relative to the repository.
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$root/build-asan/tests/unit_tests" --gtest_brief=1

echo "sanitizers: runner and tick tests under ThreadSanitizer"
build_with tsan
# Some kernels place memory where this ThreadSanitizer does not expect it;
# without address randomisation it always finds its layout.
no_aslr=""
if setarch "$(uname -m)" -R true 2>/dev/null; then
    no_aslr="setarch $(uname -m) -R"
fi
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    $no_aslr "$root/build-tsan/tests/unit_tests" --gtest_brief=1 \
    --gtest_filter='concurrent_ticks.*:scene_runner.*'
