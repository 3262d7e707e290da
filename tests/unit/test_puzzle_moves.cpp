// One step of play: Escape, the pop-up and Space, the arrow keys, and how
// many random numbers each step draws.
#include "headless.h"
#include "held_keys.h"
#include "puzzle/board.h"
#include "puzzle/messages.h"
#include "puzzle/popup.h"
#include "puzzle_fixtures.h"
#include "scenes/puzzle_scene.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <vector>

namespace {

void set_latches(const key_set &latches) {
    esc_latch = latches.esc;
    space_latch = latches.space;
    up_latch = latches.up;
    down_latch = latches.down;
    left_latch = latches.left;
    right_latch = latches.right;
}

key_set latches() {
    return {esc_latch, space_latch, up_latch, down_latch, left_latch, right_latch};
}

// In the boards of these tests the player's piece is always 0.
void set_board(const board_picture &picture) {
    ::set_board(board, picture);
}

std::vector<std::int32_t> cells_of(const board_grid &grid) {
    return std::vector<std::int32_t>(&grid[0][0], &grid[0][0] + board_cells);
}

std::vector<std::int32_t> cells_of(const board_picture &picture) {
    board_grid grid;
    ::set_board(grid, picture);
    return cells_of(grid);
}

// The first `count` numbers that rand() gives after srand(seed).
std::vector<int> random_sequence(unsigned seed, int count) {
    std::srand(seed);
    std::vector<int> numbers;
    for (int i = 0; i < count; ++i) {
        numbers.push_back(std::rand());
    }
    return numbers;
}

// A seed whose random sequence meets `wanted` (searched, so the tests hold for
// any C library).
template <class condition>
unsigned find_seed(condition wanted) {
    for (unsigned seed = 1;; ++seed) {
        if (wanted(seed)) {
            return seed;
        }
    }
}

// Each test starts a real puzzle game (so whatever a game keeps is fresh),
// without its setup log, and then lays out its own board.
class puzzle_moves : public testing::Test {
protected:
    void SetUp() override {
        release_all_keys();
        start_puzzle_quietly();
        player_piece = 0;
        message_shown = false;
        message_index = 5;
    }
    void TearDown() override {
        release_all_keys();
        quit_flag = false;
        done_flag = false;
        message_shown = false;
    }
};

// Pieces all over the board, the player's piece 0 free to move in every
// direction: many pieces are left to bump whatever one step does.
const board_picture open_board = {
    "1........2", "..........", "....0.....", "..........",
    "3.......4.", "..........", "5..6..7.89",
};

struct step_case {
    const char *name;
    board_picture before;
    key_set held;
    key_set latches_before;
    bool shown_before;
    board_picture after;  // all null: the board is unchanged
    key_set latches_after;
    bool shown_after;
    int draws;  // rand() calls in the step
    bool quit_after;
};

constexpr key_set all_clear = none;
constexpr key_set all_set = all_keys;
constexpr key_set arrows = up | down | left | right;
constexpr board_picture unchanged{};

// One case a row, as a table reads.
// clang-format off
const step_case step_cases[] = {
    // Slides, one per direction.
    {"Up slides", open_board, up, all_clear, false,
     {"1........2", "....0.....", "..........", "..........", "3.......4.", "..........", "5..6..7.89"},
     up, false, 0, false},
    {"Down slides", open_board, down, all_clear, false,
     {"1........2", "..........", "..........", "....0.....", "3.......4.", "..........", "5..6..7.89"},
     down, false, 0, false},
    {"Left slides", open_board, left, all_clear, false,
     {"1........2", "..........", "...0......", "..........", "3.......4.", "..........", "5..6..7.89"},
     left, false, 0, false},
    {"Right slides", open_board, right, all_clear, false,
     {"1........2", "..........", ".....0....", "..........", "3.......4.", "..........", "5..6..7.89"},
     right, false, 0, false},

    // At the edge the key points to: no move, no pop-up, never a wrap to the
    // next or previous row.
    {"Up in row 0", {"1...0....2", "..........", "..........", "..........", "3.......4.", "..........", "5..6..7.89"},
     up, all_clear, false, unchanged, up, false, 0, false},
    {"Down in row 6", {"1........2", "..........", "..........", "..........", "3.......4.", "..........", "5..6.07.89"},
     down, all_clear, false, unchanged, down, false, 0, false},
    {"Left in column 0", {"1.........", "..........", "0.........", "..........", "3.......4.", "2.........", "5..6..7.89"},
     left, all_clear, false, unchanged, left, false, 0, false},
    {"Right in column 9", {"1........2", ".........0", "..........", "..........", "3.......4.", "..........", "5..6..7.89"},
     right, all_clear, false, unchanged, right, false, 0, false},

    // Bumps and held keys.
    {"Up bumps the piece above", {"1........2", "....4.....", "....0.....", "..........", "3.........", "..........", "5..6..7.89"},
     up, all_clear, false, unchanged, up, true, 1, false},
    {"Up held does nothing", open_board, up, all_set, false,
     unchanged, space | up, false, 0, false},
    {"released keys clear their latches", open_board, none, all_set, false, unchanged,
     space, false, 0, false},

    // Two keys in one step, each on the board the one before left.
    {"Up and Left: diagonal", open_board, up | left, all_clear, false,
     {"1........2", "...0......", "..........", "..........", "3.......4.", "..........", "5..6..7.89"},
     up | left, false, 0, false},
    {"Up and Down: back to the start", open_board, up | down, all_clear, false,
     unchanged, up | down, false, 0, false},
    {"Up bumps, then Left slides", {"1........2", "....4.....", "....0.....", "..........", "3.........", "..........", "5..6..7.89"},
     up | left, all_clear, false,
     {"1........2", "....4.....", "...0......", "..........", "3.........", "..........", "5..6..7.89"},
     up | left, true, 1, false},
    {"Up and Left both bump: the second text stays", {"1........2", "....4.....", "...30.....", "..........", "..........", "..........", "5..6..7.89"},
     up | left, all_clear, false, unchanged, up | left, true, 2, false},

    // The pop-up freezes the board: arrows neither read nor their latches written.
    {"pop-up: fresh arrows do nothing", open_board, arrows, all_clear, true,
     unchanged, all_clear, true, 0, false},
    {"pop-up: released arrows keep their latches", open_board, none, all_set, true, unchanged,
     arrows, true, 0, false},
    {"pop-up: Space held since before does nothing", open_board, space,
     all_set, true, unchanged, space | arrows, true, 0, false},
    {"no pop-up: Space is not read", open_board, space, all_clear, false,
     unchanged, all_clear, false, 0, false},

    // Escape, in both states; its latch is not written by a press.
    {"Escape, then Up still slides", open_board, esc | up, all_clear, false,
     {"1........2", "....0.....", "..........", "..........", "3.......4.", "..........", "5..6..7.89"},
     up, false, 0, true},
    {"Escape under the pop-up, Space released", open_board, esc,
     space, true, unchanged, all_clear, true, 0, true},
    {"Escape held since the start", open_board, esc, all_set, false,
     unchanged, esc | space, false, 0, false},
    {"Escape released", open_board, none, all_set, true, unchanged, arrows, true, 0, false},
};
// clang-format on

TEST_F(puzzle_moves, one_step) {
    unsigned seed = 1000;
    for (const step_case &c : step_cases) {
        SCOPED_TRACE(c.name);
        set_board(c.before);
        set_latches(c.latches_before);
        message_shown = c.shown_before;
        message_index = 5;
        quit_flag = false;
        hold(c.held);

        ++seed;
        std::srand(seed);
        puzzle_scene::update();
        const int next_number = std::rand();

        EXPECT_EQ(cells_of(board), cells_of(c.after[0] == nullptr ? c.before : c.after));
        EXPECT_EQ(latches(), c.latches_after);
        EXPECT_EQ(message_shown, c.shown_after);
        EXPECT_EQ(quit_flag, c.quit_after);
        const std::vector<int> replayed = random_sequence(seed, c.draws + 1);
        EXPECT_EQ(next_number, replayed[c.draws]) << "expected " << c.draws << " rand() calls";
        if (c.draws > 0) {
            EXPECT_EQ(message_index, replayed[c.draws - 1] % message_count);
        } else {
            EXPECT_EQ(message_index, 5);
        }
    }
}

// Space under the pop-up draws k = rand() % 30: k = 0 dismisses (one draw),
// otherwise j = rand() % 12 steps the text forward by j + 1 (two draws).
TEST_F(puzzle_moves, space_switches_or_dismisses) {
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
TEST_F(puzzle_moves, space_cycles_through_other_texts) {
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

// Space held since before the pop-up does nothing until it is let go and
// pressed again.
TEST_F(puzzle_moves, space_held_from_before_the_popup_waits_for_release) {
    set_board({"1........2", "....4.....", "....0.....", "..........", "3.........", "..........",
               "5..6..7.89"});
    set_latches(space);
    const unsigned seed = 31;
    std::srand(seed);

    hold(space | up);
    puzzle_scene::update();
    ASSERT_TRUE(message_shown);
    const int raised_index = message_index;
    for (int step = 0; step < 5; ++step) {
        puzzle_scene::update();
    }
    EXPECT_EQ(message_index, raised_index);
    hold(none);
    puzzle_scene::update();
    EXPECT_FALSE(space_latch);
    const int next_number = std::rand();
    EXPECT_EQ(next_number, random_sequence(seed, 2)[1]) << "only the bump drew";

    hold(space);
    puzzle_scene::update();
    EXPECT_TRUE(space_latch);
    EXPECT_TRUE(!message_shown || message_index != raised_index) << "a fresh press acts";
}

// The key that raised the pop-up, still held when the pop-up goes, does
// nothing; a key pressed under the pop-up whose latch was clear acts in the
// first step after it.
TEST_F(puzzle_moves, keys_held_across_a_dismissal) {
    set_board({"1........2", "....4.....", "....0.....", "..........", "3.........", "..........",
               "5..6..7.89"});
    set_latches(space);
    // The bump draws first; the Space press after it must dismiss.
    const unsigned seed = find_seed([](unsigned s) { return random_sequence(s, 2)[1] % 30 == 0; });
    std::srand(seed);

    hold(up);
    puzzle_scene::update();
    ASSERT_TRUE(message_shown);
    hold(up | left);  // Left pressed under the pop-up
    puzzle_scene::update();
    hold(up | left);
    puzzle_scene::update();
    hold(space | up | left);  // Space dismisses
    puzzle_scene::update();
    ASSERT_FALSE(message_shown);
    puzzle_scene::update();  // Up still held: nothing; Left acts

    EXPECT_EQ(cells_of(board),
              cells_of(board_picture{"1........2", "....4.....", "...0......", "..........",
                                     "3.........", "..........", "5..6..7.89"}));
    EXPECT_FALSE(message_shown);
    EXPECT_TRUE(up_latch);
    EXPECT_TRUE(left_latch);
}

}  // namespace
