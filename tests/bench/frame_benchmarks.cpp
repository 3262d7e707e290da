// The timed figures: the baselines, each scene's frame and its bare replay (also
// timed in pairs, side by side), the pop-up text, the scenes' logic steps and
// the board setup.
#include "frame_benchmarks.h"

#include "frame_cases.h"
#include "puzzle/board.h"
#include "puzzle/line_breaking.h"
#include "puzzle/messages.h"
#include "puzzle/wrapped_text.h"
#include "scenes/intro_scene.h"
#include "scenes/puzzle_scene.h"
#include "scenes/score_scene.h"
#include "scenes/title_scene.h"
#include "shell/game.h"
#include "support/key_state.h"
#include "support/layout.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

namespace {

constexpr std::size_t frame_pixels = static_cast<std::size_t>(screen_width) * screen_height;
constexpr std::size_t frame_bytes = frame_pixels * sizeof(std::uint32_t);

// The least any frame can cost: fill a frame's worth of memory, then copy it.
void memory_baseline(benchmark::State &state) {
    std::vector<std::uint32_t> back(frame_pixels, 1);
    std::vector<std::uint32_t> front(frame_pixels, 1);
    for (auto _ : state) {
        std::memset(back.data(), 0, frame_bytes);
        std::memcpy(front.data(), back.data(), frame_bytes);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(front.data());
}

// The same through the library: clear the back buffer and copy it whole.
void library_baseline(benchmark::State &state) {
    for (auto _ : state) {
        clear_to_color(buffer, color_black);
        blit(buffer, screen, 0, 0, 0, 0, screen_width, screen_height);
    }
}

template <class frame_case>
void scene_frame(benchmark::State &state) {
    frame_case::prepare();
    for (auto _ : state) {
        frame_case::frame();
    }
}

template <class frame_case>
void bare_frame(benchmark::State &state) {
    frame_case::prepare();
    for (auto _ : state) {
        frame_case::bare();
    }
}

// Processor time of this thread: unlike the wall clock, it does not run on
// while other work on the machine has the processor.
std::int64_t thread_cpu_ns() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The frame and its bare replay one right after the other, in turns as to
// which goes first, so both see the same state of the machine; the figure is
// the median of the frame-to-bare ratios of the pairs.
template <class frame_case>
void paired_frames(benchmark::State &state) {
    std::vector<double> ratios;
    ratios.reserve(static_cast<std::size_t>(state.max_iterations));
    frame_case::prepare();
    bool frame_first = true;
    for (auto _ : state) {
        std::int64_t frame_time = 0;
        std::int64_t bare_time = 0;
        const std::int64_t start = thread_cpu_ns();
        if (frame_first) {
            frame_case::frame();
            const std::int64_t middle = thread_cpu_ns();
            frame_case::bare();
            frame_time = middle - start;
            bare_time = thread_cpu_ns() - middle;
        } else {
            frame_case::bare();
            const std::int64_t middle = thread_cpu_ns();
            frame_case::frame();
            bare_time = middle - start;
            frame_time = thread_cpu_ns() - middle;
        }
        frame_first = !frame_first;
        ratios.push_back(static_cast<double>(frame_time) / static_cast<double>(bare_time));
    }
    if (!ratios.empty()) {
        const auto middle = ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2);
        std::nth_element(ratios.begin(), middle, ratios.end());
        state.counters["frame_to_bare"] = *middle;
    }
}

void draw_longest_text(benchmark::State &state) {
    clear_to_color(buffer, color_black);
    for (auto _ : state) {
        draw_wrapped_text(messages[longest_message], expected_layout::popup_x,
                          expected_layout::popup_y, expected_layout::popup_width);
    }
}

void break_longest_text(benchmark::State &state) {
    const char *text = messages[longest_message];
    const std::size_t length = std::strlen(text);
    for (auto _ : state) {
        break_lines(text, length, expected_layout::popup_width,
                    [](text_line line) { benchmark::DoNotOptimize(line); });
    }
}

// The intro ends after 121 steps; start it again before that, so every step
// timed is an ordinary one.
void intro_update(benchmark::State &state) {
    release_all_keys();
    intro_scene::init();
    int steps = 0;
    for (auto _ : state) {
        intro_scene::update();
        if (++steps == 100) {
            steps = 0;
            intro_scene::init();
        }
    }
}

template <class frame_case, class scene>
void scene_update(benchmark::State &state) {
    frame_case::prepare();
    for (auto _ : state) {
        scene::update();
    }
}

void board_setup(benchmark::State &state) {
    std::FILE *null_file = std::fopen("/dev/null", "w");
    if (null_file == nullptr) {
        state.SkipWithError("cannot open /dev/null");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(set_up_board(board, null_file));
    }
    std::fclose(null_file);
}

template <class frame_case>
void register_frame_case() {
    const std::string name = frame_case::name;
    benchmark::RegisterBenchmark(("frame/" + name).c_str(), scene_frame<frame_case>)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("bare/" + name).c_str(), bare_frame<frame_case>)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("pair/" + name).c_str(), paired_frames<frame_case>)
        ->Unit(benchmark::kMicrosecond);
}

}  // namespace

void register_benchmarks() {
    benchmark::RegisterBenchmark("baseline/memory", memory_baseline)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("baseline/library", library_baseline)
        ->Unit(benchmark::kMicrosecond);
    register_frame_case<intro_case>();
    register_frame_case<title_idle_case>();
    register_frame_case<title_blink_case>();
    register_frame_case<puzzle_case>();
    register_frame_case<puzzle_text9_case>();
    register_frame_case<score_case>();
    benchmark::RegisterBenchmark("text/draw_wrapped_text_9", draw_longest_text)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("text/break_lines_9", break_longest_text);
    benchmark::RegisterBenchmark("update/intro", intro_update);
    benchmark::RegisterBenchmark("update/title", scene_update<title_idle_case, title_scene>);
    benchmark::RegisterBenchmark("update/puzzle", scene_update<puzzle_case, puzzle_scene>);
    benchmark::RegisterBenchmark("update/score", scene_update<score_case, score_scene>);
    benchmark::RegisterBenchmark("setup/set_up_board", board_setup)->Unit(benchmark::kMicrosecond);
}
