// The final score: how it is left, and the two lines it shows.
#include "support/headless.h"
#include "support/key_state.h"
#include "scene_frames.h"
#include "scenes/score_scene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr bool T = true, F = false;

struct leave_case {
    bool esc_down, space_down, esc_latch_before;
    bool quits, esc_latch_after;
};

// Escape acts on a fresh press; Space has no latch and acts whenever down.
const leave_case leave_cases[] = {
    {F, F, F, F, F}, {F, F, T, F, F}, {T, F, T, F, T}, {T, F, F, T, T},
    {F, T, T, T, F}, {F, T, F, T, F}, {T, T, T, T, T},
};

}  // namespace

TEST(score_scene_update, escape_fresh_or_space_down_leaves) {
    for (const leave_case &c : leave_cases) {
        release_all_keys();
        key[KEY_ESC] = c.esc_down;
        key[KEY_SPACE] = c.space_down;
        quit_flag = false;
        esc_latch = c.esc_latch_before;
        score_scene::update();
        EXPECT_EQ(quit_flag, c.quits)
            << "esc " << c.esc_down << " space " << c.space_down << " latch " << c.esc_latch_before;
        EXPECT_EQ(esc_latch, c.esc_latch_after)
            << "esc " << c.esc_down << " space " << c.space_down;
    }
    release_all_keys();
    quit_flag = false;
}

// Escape held into the scene does nothing until released and pressed again;
// Space held into it ends the first step.
TEST(score_scene_update, keys_held_from_the_game) {
    release_all_keys();
    key[KEY_ESC] = 1;
    score_scene::init();
    score_scene::update();
    score_scene::update();
    EXPECT_FALSE(score_scene::is_done());
    key[KEY_ESC] = 0;
    score_scene::update();
    key[KEY_ESC] = 1;
    score_scene::update();
    EXPECT_TRUE(score_scene::is_done());

    release_all_keys();
    key[KEY_SPACE] = 1;
    score_scene::init();
    score_scene::update();
    EXPECT_TRUE(score_scene::is_done());
    release_all_keys();
    quit_flag = false;
}

TEST(score_scene_draw, two_white_lines_centred_on_x_300) {
    const std::int32_t scores[] = {0, 7, -42, 2147483647, -2147483647 - 1};
    const char *const lines[] = {"score:0", "score:7", "score:-42", "score:2147483647",
                                 "score:-2147483648"};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(lines[i]);
        owned_bitmap want = new_frame();
        draw_expected_score(want.get(), game_font, scores[i]);
        ASSERT_GT(lit_pixels(want.get()), 0);

        score = scores[i];
        smear_buffers();
        score_scene::draw();
        EXPECT_EQ(std::string(score_text), lines[i]);
        EXPECT_TRUE(same_frame(buffer, want.get()));
    }
    score = 0;
}
