// What the probe counts inside the running game, in a small file that the
// watcher maps too: the game's own binary is not changed, the probe only
// watches two library calls that the scene runner makes.
#pragma once

#include <atomic>
#include <cstdint>

struct probe_counters {
    // Monotonic clock (CLOCK_MONOTONIC, nanoseconds) when the first whole
    // frame had been copied to the screen; 0 until then.
    std::atomic<std::int64_t> first_frame_ns;
    // poll_mouse() calls: the runner makes exactly one before every step.
    std::atomic<std::uint64_t> steps;
    // Whole-frame copies to the screen: one per pass of the runner.
    std::atomic<std::uint64_t> frames;
};

// The environment variable that names the counters' file.
constexpr char probe_file_variable[] = "STEP_PROBE_FILE";
