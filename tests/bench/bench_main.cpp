// Measures what a frame of each scene costs against the least a frame can
// cost, and how much of it is the game's own code. Run from the top of the
// source tree, so the game's data files are found as the game finds them.
#include "frame_benchmarks.h"
#include "frame_checks.h"
#include "support/headless.h"
#include "summary_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int max_checks = 8;

// Prints the checks; returns whether they all hold.
bool report_checks(const frame_check *checks, int count) {
    bool all_hold = true;
    std::printf("%-14s %14s %16s %s\n", "frame", "first allocs", "allocs/frame", "bare replay");
    for (int i = 0; i < count; ++i) {
        const frame_check &check = checks[i];
        std::printf("%-14s %14llu %16.4g %s\n", check.name,
                    static_cast<unsigned long long>(check.first_frame_allocations),
                    check.later_allocations_per_frame,
                    check.bare_matches ? "same pixels" : "DIFFERENT PIXELS");
        all_hold = all_hold && check.bare_matches && check.later_allocations_per_frame == 0.0;
    }
    std::printf("\n");
    return all_hold;
}

}  // namespace

int main(int argc, char **argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    if (!start_headless()) {
        std::fprintf(stderr, "frame_bench: the graphics library did not start\n");
        return 1;
    }
    load_data_files_headless();
    std::printf("sprite sheet: %s; game font: %s\n\n",
                real_sprite_sheet_loaded() ? "bmp/spritesheet.bmp" : "stand-in (file missing)",
                real_font_loaded() ? "bmp/font.pcx" : "built-in font (file missing)");

    frame_check checks[max_checks];
    const int check_count = check_all_frames(checks, max_checks);
    const bool checks_hold = report_checks(checks, check_count);

    register_benchmarks();
    summary_reporter reporter(checks, check_count);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (!checks_hold) {
        std::fprintf(stderr, "frame_bench: a frame differs from its bare replay or allocates\n");
        return 1;
    }
    return 0;
}
