#!/bin/sh
# Builds the unit tests twice more: under AddressSanitizer with
# UndefinedBehaviorSanitizer (build-asan/, every unit test), and under
# ThreadSanitizer (build-tsan/, the runner and tick tests, where the timer
# thread and the main thread meet). Any report fails the script.
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)

# Unoptimised: quicker to build, and the tests are short.
build_with() {
    folder=$1
    flags=$2
    cmake -S "$root" -B "$root/$folder" -DCMAKE_BUILD_TYPE=Debug -DBUILD_TESTING=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
        -DCMAKE_CXX_FLAGS="$flags -fno-omit-frame-pointer" \
        -DCMAKE_EXE_LINKER_FLAGS="$flags" >/dev/null
    cmake --build "$root/$folder" -j2 --target unit_tests >/dev/null
}

echo "sanitizers: unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
build_with build-asan "-fsanitize=address,undefined -fno-sanitize-recover=all"
# The tests read the shipped data files relative to the repository.
cd "$root"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$root/build-asan/tests/unit_tests" --gtest_brief=1

echo "sanitizers: runner and tick tests under ThreadSanitizer"
build_with build-tsan "-fsanitize=thread"
# Some kernels place memory where this ThreadSanitizer does not expect it;
# without address randomisation it always finds its layout.
no_aslr=""
if setarch "$(uname -m)" -R true 2>/dev/null; then
    no_aslr="setarch $(uname -m) -R"
fi
TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1 \
    $no_aslr "$root/build-tsan/tests/unit_tests" --gtest_brief=1 \
    --gtest_filter='concurrent_ticks.*:scene_runner.*'
