// The game code's share of each frame, by a plain clock: every scene's frame
// and its bare replay timed in interleaved pairs, and the median of the
// pairs' ratios printed. It needs no benchmark library, so every platform
// builds it: the web build runs the very same measure under node, beside
// the native one (platforms/web/bench/bench_web.sh).
#include "frame_cases.h"
#include "support/headless.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

constexpr int pairs = 41;
constexpr int frames_per_sample = 20;

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Seconds per frame of `frames_per_sample` draws in a row.
double time_draws(void (*const draw)()) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames_per_sample; ++i) {
        draw();
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / frames_per_sample;
}

template <class frame_case>
void measure_case() {
    frame_case::prepare();
    frame_case::frame();  // the first frame may set things up
    frame_case::bare();
    std::vector<double> frame_seconds;
    std::vector<double> bare_seconds;
    std::vector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        // Each goes first in turn, so neither always finds the caches warm.
        const bool frame_first = pair % 2 == 0;
        const double first = time_draws(frame_first ? frame_case::frame : frame_case::bare);
        const double second = time_draws(frame_first ? frame_case::bare : frame_case::frame);
        const double frame = frame_first ? first : second;
        const double bare = frame_first ? second : first;
        frame_seconds.push_back(frame);
        bare_seconds.push_back(bare);
        ratios.push_back(frame / bare);
    }
    std::printf("%-14s %10.3f %10.3f %8.4f\n", frame_case::name, median(frame_seconds) * 1e3,
                median(bare_seconds) * 1e3, median(ratios));
}

}  // namespace

int main(int, char *[]) {
    if (!start_headless()) {
        std::fprintf(stderr, "frame_share: the graphics library did not start\n");
        return 1;
    }
    load_data_files_headless();
    std::printf("%-14s %10s %10s %8s\n", "frame", "frame ms", "bare ms", "ratio");
    measure_case<intro_case>();
    measure_case<title_idle_case>();
    measure_case<title_blink_case>();
    measure_case<puzzle_case>();
    measure_case<puzzle_text9_case>();
    measure_case<score_case>();
    return 0;
}
END_OF_MAIN()
