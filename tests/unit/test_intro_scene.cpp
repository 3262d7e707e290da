// The intro: when it ends, where it leaves the pointer, what it shows.
#include "support/headless.h"
#include "support/key_state.h"
#include "scene_frames.h"
#include "scenes/intro_scene.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// A mouse driver that only notes where the library asks it to put the
// pointer: with no real mouse, this is how a placement becomes visible.
std::vector<std::pair<int, int>> pointer_placements;

void note_placement(int x, int y) {
    pointer_placements.emplace_back(x, y);
}

// The driver's fields packed, as the library's header lists them.
// clang-format off
MOUSE_DRIVER noting_mouse = {
    AL_ID('N', 'O', 'T', 'E'), "noting", "noting", "noting", nullptr, nullptr, nullptr, nullptr,
    note_placement, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
// clang-format on

class intro : public testing::Test {
protected:
    void SetUp() override {
        release_all_keys();
        clear_keybuf();
        mouse_b = 0;
        quit_flag = false;
        intro_scene::init();
    }
    void TearDown() override {
        mouse_driver = nullptr;
        pointer_placements.clear();
        clear_keybuf();
        mouse_b = 0;
        done_flag = false;
    }
};

struct ending_case {
    const char *name;
    int mouse_buttons;  // bit 0 left, bit 1 right, bit 2 middle
    bool key_waiting;   // a press sits in the keyboard buffer
    int ending_step;
};

const ending_case ending_cases[] = {
    {"no input", 0, false, 121},
    {"left button held", 1, false, 1},
    {"left and right buttons held", 3, false, 1},
    {"right button alone", 2, false, 121},
    {"middle button alone", 4, false, 121},
    {"right and middle buttons", 6, false, 121},
    {"a key press waiting", 0, true, 1},
};

}  // namespace

TEST_F(intro, ends_on_the_timeout_the_left_button_or_a_waiting_key) {
    for (const ending_case &c : ending_cases) {
        SCOPED_TRACE(c.name);
        clear_keybuf();
        if (c.key_waiting) {
            simulate_keypress((KEY_A << 8) | 'a');
        }
        intro_scene::init();
        for (int step = 1; step < c.ending_step; ++step) {
            mouse_b = c.mouse_buttons;
            intro_scene::update();
            ASSERT_FALSE(intro_scene::is_done()) << "ended early, at step " << step;
        }
        mouse_b = c.mouse_buttons;
        intro_scene::update();
        EXPECT_TRUE(intro_scene::is_done()) << "did not end at step " << c.ending_step;
        EXPECT_EQ(intro_timer, c.ending_step);
        // The press is only looked at: it is still waiting afterwards.
        EXPECT_EQ(keypressed() != 0, c.key_waiting);
    }
}

TEST_F(intro, places_the_pointer_only_in_the_step_that_ends_it) {
    mouse_driver = &noting_mouse;
    for (int step = 1; step <= 120; ++step) {
        intro_scene::update();
    }
    EXPECT_TRUE(pointer_placements.empty());
    intro_scene::update();
    EXPECT_EQ(pointer_placements, (std::vector<std::pair<int, int>>{{400, 200}}));

    pointer_placements.clear();
    intro_scene::init();
    simulate_keypress((KEY_SPACE << 8) | ' ');
    intro_scene::update();
    EXPECT_EQ(pointer_placements, (std::vector<std::pair<int, int>>{{400, 200}}));
}

TEST_F(intro, draws_the_caption_in_white_centred_on_x_160_at_y_40) {
    owned_bitmap want = new_frame();
    draw_expected_intro(want.get(), game_font);
    ASSERT_GT(lit_pixels(want.get()), 0);

    smear_buffers();
    intro_scene::draw();
    EXPECT_TRUE(same_frame(buffer, want.get()));
}
