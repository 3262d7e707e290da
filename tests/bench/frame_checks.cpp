/*
 * Finds out for each frame case how many heap allocations its frames make and whether its bare
 * replay paints the same pixels. Allocations are differences between readings of one running count
 * for the whole process. For the pixels, frame and replay are drawn in turn from the same smeared
 * bitmaps and prepared state, and the frame's result is kept in two copies that every case reuses.
 */
#include "frame_checks.h"

#include "alloc_counter.h"
#include "frame_cases.h"
#include "shell/game.h"

#include <cstring>

namespace {

constexpr int later_frames = 100;

BITMAP *buffer_copy = nullptr;
BITMAP *screen_copy = nullptr;

// A colour that no frame draws, so a call missing from one side shows.
void smear(BITMAP *bitmap) {
    clear_to_color(bitmap, makecol(12, 34, 56));
}

// Needs bitmaps of equal size with 4 bytes a pixel. Going through the line pointers keeps any gap
// between rows out of the comparison.
bool same_pixels(BITMAP *a, BITMAP *b) {
    const std::size_t row_bytes = static_cast<std::size_t>(a->w) * sizeof(std::uint32_t);
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(a->line[y], b->line[y], row_bytes) != 0) {
            return false;
        }
    }
    return true;
}

template <class frame_case>
frame_check check_case() {
    frame_check check{frame_case::name, 0, 0.0, false};

    frame_case::prepare();
    // Read after prepare, so that setting up the scene is not counted.
    const std::uint64_t before_first = heap_allocations();
    frame_case::frame();
    const std::uint64_t after_first = heap_allocations();
    for (int i = 0; i < later_frames; ++i) {
        frame_case::frame();
    }
    check.first_frame_allocations = after_first - before_first;
    // A single allocation in the 100 frames still shows, as 0.01.
    check.later_allocations_per_frame =
        static_cast<double>(heap_allocations() - after_first) / later_frames;

    smear(buffer);
    smear(screen);
    frame_case::prepare();
    frame_case::frame();
    // Both results must be saved before the smearing below wipes them.
    blit(buffer, buffer_copy, 0, 0, 0, 0, screen_width, screen_height);
    blit(screen, screen_copy, 0, 0, 0, 0, screen_width, screen_height);
    smear(buffer);
    smear(screen);
    frame_case::prepare();
    frame_case::bare();
    check.bare_matches = same_pixels(buffer, buffer_copy) && same_pixels(screen, screen_copy);
    return check;
}

}  // namespace

int check_all_frames(frame_check *checks, int capacity) {
    constexpr int case_count = 6;
    if (capacity < case_count) {
        return 0;
    }
    // Made on first use, since create_bitmap needs the library running.
    if (buffer_copy == nullptr) {
        buffer_copy = create_bitmap(screen_width, screen_height);
        screen_copy = create_bitmap(screen_width, screen_height);
    }
    checks[0] = check_case<intro_case>();
    checks[1] = check_case<title_idle_case>();
    checks[2] = check_case<title_blink_case>();
    checks[3] = check_case<puzzle_case>();
    checks[4] = check_case<puzzle_text9_case>();
    checks[5] = check_case<score_case>();
    return case_count;
}
