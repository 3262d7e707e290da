// Counts the instructions of each scene's frame and of its bare replay, for a
// ratio that does not move with the load of the machine. Run it under
// callgrind (bench/instructions.sh does): every figure becomes one dump,
// named after it, holding the cost of `passes` frames.
#include "frame_cases.h"
#include "support/headless.h"
#include "shell/game.h"

#include <valgrind/callgrind.h>

#include <cstdio>

namespace {

constexpr int passes = 20;

template <class frame_case>
void count_case() {
    char label[64];
    frame_case::prepare();
    frame_case::frame();  // the first frame may set things up; it is not counted
    frame_case::bare();

    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < passes; ++i) {
        frame_case::frame();
    }
    std::snprintf(label, sizeof label, "frame/%s", frame_case::name);
    CALLGRIND_DUMP_STATS_AT(label);

    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < passes; ++i) {
        frame_case::bare();
    }
    std::snprintf(label, sizeof label, "bare/%s", frame_case::name);
    CALLGRIND_DUMP_STATS_AT(label);
}

// Only the library baseline: the C library fills and copies big blocks with
// string instructions that count once per repeat, so a count of the memory
// baseline says nothing about its time.
void count_library_baseline() {
    CALLGRIND_ZERO_STATS;
    for (int i = 0; i < passes; ++i) {
        clear_to_color(buffer, color_black);
        blit(buffer, screen, 0, 0, 0, 0, screen_width, screen_height);
    }
    CALLGRIND_DUMP_STATS_AT("baseline/library");
}

}  // namespace

int main() {
    if (!start_headless()) {
        std::fprintf(stderr, "frame_instructions: the graphics library did not start\n");
        return 1;
    }
    load_data_files_headless();
    if (!RUNNING_ON_VALGRIND) {
        std::fprintf(stderr, "frame_instructions: run me under valgrind --tool=callgrind\n");
    }
    count_library_baseline();
    count_case<intro_case>();
    count_case<title_idle_case>();
    count_case<title_blink_case>();
    count_case<puzzle_case>();
    count_case<puzzle_text9_case>();
    count_case<score_case>();
    std::printf("%d passes per figure\n", passes);
    return 0;
}
