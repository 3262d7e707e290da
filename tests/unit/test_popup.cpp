// The pop-up under Space: which text comes next, when it closes, and how
// many random numbers each press draws.
#include "puzzle/messages.h"
#include "puzzle_steps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

class popup : public puzzle_step {};

}  // namespace

// Space under the pop-up draws k = rand() % 30: k = 0 dismisses (one draw),
// otherwise j = rand() % 12 steps the text forward by j + 1 (two draws).
TEST_F(popup, space_switches_or_dismisses) {
    const unsigned switch_seed =
        find_seed([](unsigned s) { return random_sequence(s, 1)[0] % 30 != 0; });
    const unsigned dismiss_seed =
        find_seed([](unsigned s) { return random_sequence(s, 1)[0] % 30 == 0; });
    set_board(open_board);
    hold(space);

    for (int before = 0; before < message_count; ++before) {
        message_shown = true;
        message_index = before;
        space_latch = false;
        std::srand(switch_seed);
        puzzle_scene::update();
        const int next_number = std::rand();
        const std::vector<int> replayed = random_sequence(switch_seed, 3);
        EXPECT_TRUE(message_shown);
        EXPECT_EQ(message_index, (replayed[1] % 12 + before + 1) % message_count);
        EXPECT_TRUE(space_latch);
        EXPECT_EQ(next_number, replayed[2]);
    }

    message_shown = true;
    message_index = 7;
    space_latch = false;
    std::srand(dismiss_seed);
    puzzle_scene::update();
    const int next_number = std::rand();
    EXPECT_FALSE(message_shown);
    EXPECT_EQ(message_index, 7);
    EXPECT_TRUE(space_latch);
    EXPECT_EQ(next_number, random_sequence(dismiss_seed, 2)[1]);
}

// Pressed again and again, Space always shows a text other than the one
// before, and every one of the 13 turns up.
TEST_F(popup, space_cycles_through_other_texts) {
    set_board(open_board);
    std::srand(77);
    message_shown = true;
    message_index = 0;
    bool seen[message_count] = {};
    for (int press_count = 0; press_count < 600; ++press_count) {
        message_shown = true;  // a dismissal would only stop the cycling
        hold(none);
        puzzle_scene::update();
        hold(space);
        const int before = message_index;
        puzzle_scene::update();
        ASSERT_GE(message_index, 0);
        ASSERT_LT(message_index, message_count);
        if (message_shown) {
            ASSERT_NE(message_index, before);
        }
        seen[message_index] = true;
    }
    for (int index = 0; index < message_count; ++index) {
        EXPECT_TRUE(seen[index]) << "text " << index << " never shown";
    }
}
