// The clock that the probe and the watcher share: both are processes on the
// same machine, so their monotonic clocks agree.
#pragma once

#include <cstdint>
#include <ctime>

inline std::int64_t monotonic_ns() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}
