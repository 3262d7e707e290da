// The runner and the tick callback on two threads at once, as in the game:
// every tick the timer thread adds is served by exactly one step.
#include "headless.h"
#include "shell/scene_runner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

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
