// The state the scenes share (shell/game.h): what each scene's start does to
// its flags, latches and tick count.
#include "support/headless.h"
#include "puzzle_fixtures.h"
#include "scenes/intro_scene.h"
#include "scenes/puzzle_scene.h"
#include "scenes/score_scene.h"
#include "scenes/title_scene.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

struct shared_state {
    bool quit, done, start;
    bool esc, space, left, right, up, down;
    std::int32_t ticks_left;
};

// Everything raised or false, so each start shows exactly what it writes.
void set_all(bool value) {
    quit_flag = done_flag = start_flag = value;
    esc_latch = space_latch = left_latch = right_latch = up_latch = down_latch = value;
    ticks.store(5);
}

shared_state read_shared() {
    return {quit_flag,  done_flag,   start_flag, esc_latch,  space_latch,
            left_latch, right_latch, up_latch,   down_latch, ticks.load()};
}

template <class scene>
shared_state start_from(bool value) {
    set_all(value);
    if constexpr (std::is_same_v<scene, puzzle_scene>) {
        start_puzzle_quietly();
    } else {
        scene::init();
    }
    return read_shared();
}

void expect_state(const shared_state &got, const shared_state &want, const char *what) {
    EXPECT_EQ(got.quit, want.quit) << what << ": quit_flag";
    EXPECT_EQ(got.done, want.done) << what << ": done_flag";
    EXPECT_EQ(got.start, want.start) << what << ": start_flag";
    EXPECT_EQ(got.esc, want.esc) << what << ": esc_latch";
    EXPECT_EQ(got.space, want.space) << what << ": space_latch";
    EXPECT_EQ(got.left, want.left) << what << ": left_latch";
    EXPECT_EQ(got.right, want.right) << what << ": right_latch";
    EXPECT_EQ(got.up, want.up) << what << ": up_latch";
    EXPECT_EQ(got.down, want.down) << what << ": down_latch";
    EXPECT_EQ(got.ticks_left, want.ticks_left) << what << ": ticks";
}

}  // namespace

// A latch a scene sets is true after its start whatever it was; a latch it
// leaves alone keeps the value the scene before left in it.
TEST(scene_presets, each_start_sets_its_latches_and_clears_its_flags) {
    const bool T = true, F = false;
    //                        quit done start esc space left right up down ticks
    expect_state(start_from<intro_scene>(F), {F, F, F, F, F, F, F, F, F, 0}, "intro from false");
    expect_state(start_from<intro_scene>(T), {T, F, T, T, T, T, T, T, T, 0}, "intro from true");
    expect_state(start_from<title_scene>(F), {F, F, F, T, T, F, F, T, T, 5}, "title from false");
    expect_state(start_from<title_scene>(T), {F, T, F, T, T, T, T, T, T, 5}, "title from true");
    expect_state(start_from<puzzle_scene>(F), {F, F, F, T, T, T, T, F, F, 5}, "puzzle from false");
    expect_state(start_from<puzzle_scene>(T), {F, F, T, T, T, T, T, T, T, 5}, "puzzle from true");
    expect_state(start_from<score_scene>(F), {F, F, F, T, F, F, F, F, F, 0}, "score from false");
    expect_state(start_from<score_scene>(T), {F, F, T, T, T, T, T, T, T, 0}, "score from true");
}
