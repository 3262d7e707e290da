// What the probe counts inside the running game, in a small file that the
// watcher maps too: the game's own binary is not changed, the probe only
// watches library calls that the game makes.
#pragma once

#include <atomic>
#include <cstdint>

// The slow library calls of start-up, each timed where the game makes it.
enum start_up_phase {
    phase_library,       // allegro_init: system driver, X connection
    phase_sound_start,   // install_sound
    phase_sound_file,    // load_sample
    phase_keyboard,      // install_keyboard: the X keymap
    phase_video_mode,    // set_gfx_mode: the window and its screen image
    phase_sprite_sheet,  // load_bitmap
    phase_font,          // load_bitmap_font
    phase_count
};

struct probe_counters {
    // Monotonic clock (CLOCK_MONOTONIC, nanoseconds) when the probe was
    // loaded (the game's libraries are in place, its code has not run yet).
    std::atomic<std::int64_t> loaded_ns;
    // When the first whole frame had been copied to the screen; 0 until then.
    std::atomic<std::int64_t> first_frame_ns;
    // Page faults that the game had taken by then.
    std::atomic<std::int64_t> first_frame_faults;
    // Time and page faults spent in each start-up phase.
    std::atomic<std::int64_t> phase_ns[phase_count];
    std::atomic<std::int64_t> phase_faults[phase_count];
    // poll_mouse() calls: the runner makes exactly one before every step.
    std::atomic<std::uint64_t> steps;
    // Whole-frame copies to the screen: one per pass of the runner.
    std::atomic<std::uint64_t> frames;
};

// The environment variable that names the counters' file.
constexpr char probe_file_variable[] = "STEP_PROBE_FILE";
