// The runner: every due tick served before the frame, the end test once per
// pass before the steps, one draw and one copy per pass; and the runner and
// the tick callback on two threads at once, as in the game: every tick the
// timer thread adds is served by exactly one step.
#include "shell/scene_runner.h"
#include "support/headless.h"
#include "support/key_state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

namespace {

// A scene that writes down what the runner asks of it. Its script says, per
// pass, how many ticks arrive during each step and when it wants to end.
struct recording_scene {
    static std::string calls;
    static int passes_before_done;       // is_done turns true after this many calls
    static int ticks_arriving_per_step;  // ticks added by each update
    static int steps_left_to_add_ticks;
    static int is_done_calls;

    static void reset(int passes, int initial_ticks) {
        calls.clear();
        passes_before_done = passes;
        ticks_arriving_per_step = 0;
        steps_left_to_add_ticks = 0;
        is_done_calls = 0;
        ticks.store(initial_ticks);
    }

    static void init() { calls += 'i'; }
    static bool is_done() {
        calls += '?';
        return ++is_done_calls > passes_before_done;
    }
    static void update() {
        calls += 'u';
        if (steps_left_to_add_ticks > 0) {
            --steps_left_to_add_ticks;
            ticks.fetch_add(ticks_arriving_per_step);
        }
    }
    static void draw() {
        calls += 'd';
        // Leaves a mark the copy to the screen must carry.
        putpixel(buffer, 5, 5, makecol(200, 100, 50));
    }
};

std::string recording_scene::calls;
int recording_scene::passes_before_done = 0;
int recording_scene::ticks_arriving_per_step = 0;
int recording_scene::steps_left_to_add_ticks = 0;
int recording_scene::is_done_calls = 0;

}  // namespace

TEST(scene_runner, serves_every_due_tick_before_each_frame) {
    struct case_row {
        const char *what;
        int passes;
        int ticks_at_start;
        int ticks_per_step;
        int steps_adding;
        const char *expected_calls;
    };
    const case_row cases[] = {
        {"no tick due: still draws every pass", 2, 0, 0, 0, "i?d?d?"},
        {"three ticks piled up run back to back", 2, 3, 0, 0, "i?uuud?d?"},
        {"ticks arriving during a drain are served in it", 1, 1, 1, 2, "i?uuud?"},
        {"done at once: no step, no draw", 0, 5, 0, 0, "i?"},
    };
    for (const case_row &c : cases) {
        recording_scene::reset(c.passes, c.ticks_at_start);
        recording_scene::ticks_arriving_per_step = c.ticks_per_step;
        recording_scene::steps_left_to_add_ticks = c.steps_adding;
        run_scene(recording_scene{});
        EXPECT_EQ(recording_scene::calls, c.expected_calls) << c.what;
        EXPECT_EQ(ticks.load(), c.passes == 0 ? c.ticks_at_start : 0) << c.what;
    }
}

TEST(scene_runner, a_negative_tick_count_runs_no_step) {
    recording_scene::reset(1, -2);
    run_scene(recording_scene{});
    EXPECT_EQ(recording_scene::calls, "i?d?");
    EXPECT_EQ(ticks.load(), -2);
}

TEST(scene_runner, clears_the_buffer_before_init_and_copies_each_frame_to_the_screen) {
    smear_buffers();
    recording_scene::reset(1, 0);
    run_scene(recording_scene{});
    // The draw marked one pixel; everything else is the clear of scene entry.
    EXPECT_EQ(getpixel(screen, 5, 5), makecol(200, 100, 50));
    EXPECT_EQ(getpixel(screen, 0, 0), color_black);
    EXPECT_EQ(getpixel(screen, screen_width - 1, screen_height - 1), color_black);
}

// A stop request from outside (a signal, the close button) ends a scene that
// would otherwise run on, at the next end test, without another step.
TEST(scene_runner, a_stop_request_ends_the_scene_at_the_next_end_test) {
    struct stopping_scene {
        static void init() { recording_scene::init(); }
        static bool is_done() { return recording_scene::is_done(); }
        static void update() {
            recording_scene::update();
            request_stop(SIGTERM);
        }
        static void draw() { recording_scene::draw(); }
    };
    recording_scene::reset(3, 2);  // would end by itself three passes on
    run_scene(stopping_scene{});
    EXPECT_EQ(recording_scene::calls, "i?uud?");
    EXPECT_EQ(stop_request.load(), SIGTERM);
    request_stop(no_stop_request);
}

// Alt+F4, read by the runner for every scene, is the close button's request;
// Alt or F4 alone is nothing.
TEST(scene_runner, alt_f4_ends_any_scene_as_the_close_button_does) {
    const struct {
        const char *keys;
        bool alt, f4;
        const char *calls;
        int request;
    } cases[] = {
        {"Alt+F4", true, true, "i?uud?", close_button_request},
        {"Alt", true, false, "i?uud?d?d?", no_stop_request},
        {"F4", false, true, "i?uud?d?d?", no_stop_request},
    };
    for (const auto &c : cases) {
        release_all_keys();
        key[KEY_ALT] = c.alt;
        key[KEY_F4] = c.f4;
        recording_scene::reset(3, 2);  // would end by itself three passes on
        run_scene(recording_scene{});
        EXPECT_EQ(recording_scene::calls, c.calls) << c.keys;
        EXPECT_EQ(stop_request.load(), c.request) << c.keys;
        request_stop(no_stop_request);
    }
    release_all_keys();
}

namespace {

constexpr int tick_count = 40000;
// Far more than the run needs; only a runner that loses or repeats ticks
// would keep waiting for the count to come out even.
constexpr auto give_up_after = std::chrono::seconds(60);

std::atomic<bool> runner_started{false};
std::atomic<bool> ticker_finished{false};
std::chrono::steady_clock::time_point deadline;
long steps_run = 0;

// Keeps a thread busy for a moment without giving up its core, so that
// ticks keep arriving while steps run and while frames are copied.
void busy_for(std::chrono::microseconds time) {
    const auto until = std::chrono::steady_clock::now() + time;
    while (std::chrono::steady_clock::now() < until) {
    }
}

// Counts its steps; ends once the ticker has stopped and every tick is served.
struct counting_scene {
    static void init() { runner_started.store(true); }
    static bool is_done() {
        return (ticker_finished.load() && ticks.load() == 0) ||
               std::chrono::steady_clock::now() > deadline;
    }
    static void update() {
        ++steps_run;
        busy_for(std::chrono::microseconds(1));
    }
    static void draw() {}
};

TEST(concurrent_ticks, every_tick_from_another_thread_is_served_exactly_once) {
    ticks.store(0);
    runner_started.store(false);
    ticker_finished.store(false);
    steps_run = 0;
    deadline = std::chrono::steady_clock::now() + give_up_after;

    std::thread ticker([] {
        while (!runner_started.load()) {
            std::this_thread::yield();
        }
        for (int i = 0; i < tick_count; ++i) {
            timer_tick();
            busy_for(std::chrono::microseconds(5));
        }
        ticker_finished.store(true);
    });
    run_scene(counting_scene{});
    ticker.join();

    EXPECT_EQ(steps_run, tick_count);
    EXPECT_EQ(ticks.load(), 0);
}

}  // namespace
