// What is checked of every frame before it is timed: that its bare replay
// draws the very same pixels, and how many heap allocations it makes.
#pragma once

#include <cstdint>

struct frame_check {
    const char *name;
    std::uint64_t first_frame_allocations;
    double later_allocations_per_frame;  // over the frames after the first
    bool bare_matches;                   // back buffer and screen, pixel for pixel
};

// Checks every case; the first check of a case is its first frame ever drawn
// in this process, so call this before anything else draws.
// Fills `checks` (one per case, in order) and returns how many there are.
int check_all_frames(frame_check *checks, int capacity);
