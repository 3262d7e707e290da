// One step of the puzzle: Escape, the pop-up and Space, the arrow keys, how
// many random numbers each step draws, and the goal: greeting each piece in
// reach by bumping into it, and the score as the number of slides.
#include "puzzle/messages.h"
#include "puzzle/reachability.h"
#include "puzzle_steps.h"
#include "support/expected_frames.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>
#include <ostream>
#include <vector>

namespace {

class puzzle_update : public puzzle_step {};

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

TEST_F(puzzle_update, one_step) {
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

// Space held since before the pop-up does nothing until it is let go and
// pressed again.
TEST_F(puzzle_update, space_held_from_before_the_popup_waits_for_release) {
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
TEST_F(puzzle_update, keys_held_across_a_dismissal) {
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

namespace {

// A real setup (its log thrown away), then a board of the test's own with
// piece 0 as the player's, every latch clear and no pop-up.
class greeting : public testing::Test {
protected:
    void start_game(const board_picture &picture) {
        release_all_keys();
        start_puzzle_quietly();

        set_board(board, picture);
        player_piece = 0;
        pieces_to_greet = reachable_pieces(board, player_piece);
        esc_latch = space_latch = up_latch = down_latch = left_latch = right_latch = false;
    }
    // One step with `held` down, then one with every key up.
    void press(const key_set &held) {
        hold(held);
        puzzle_scene::update();
        hold(none);
        puzzle_scene::update();
    }
    void TearDown() override {
        release_all_keys();
        quit_flag = done_flag = message_shown = false;
        score = 0;
    }
};

// Player 0 in the corner, 1 to its right and 2 below: only 1 and 2 to greet.
const board_picture cornered = {"01........", "2.........", "..........", "...3..4...",
                                "..........", "..........", "5..6..7.89"};

}  // namespace

// Whether the frame the puzzle draws now shows the start of pop-up text
// `index`, as the tests' own drawer draws it, where the pop-up stands.
testing::AssertionResult frame_shows_message(int index) {
    puzzle_scene::draw();
    const screen_region &region = screen_region_named("message_start");
    BITMAP *expected = create_bitmap(screen_width, screen_height);
    draw_expected_message_start(expected, messages[index]);
    for (int y = region.y; y < region.y + region.height; ++y) {
        for (int x = region.x; x < region.x + region.width; ++x) {
            if (getpixel(buffer, x, y) != getpixel(expected, x, y)) {
                destroy_bitmap(expected);
                return testing::AssertionFailure()
                       << "text " << index << " differs at (" << x << ", " << y << ")";
            }
        }
    }
    destroy_bitmap(expected);
    return testing::AssertionSuccess();
}

TEST_F(greeting, the_bump_on_the_last_reachable_piece_wins) {
    start_game(cornered);
    press(right);
    EXPECT_TRUE(message_shown);
    EXPECT_EQ(progress, game_progress::playing) << "one of two pieces greeted";

    message_shown = false;  // as when Space dismisses it
    press(right);
    EXPECT_EQ(progress, game_progress::playing) << "the same piece greeted twice counts once";

    message_shown = false;
    press(down);
    EXPECT_EQ(progress, game_progress::won);
    EXPECT_TRUE(message_shown) << "the winning bump still brings up its pop-up";
    EXPECT_EQ(score, 0) << "bumps are not slides";
}

// The last greeting is read like every other: its pop-up stays until Space,
// which then ends the game rather than switching the text.
TEST_F(greeting, the_last_greeting_stays_on_screen_until_space) {
    start_game(cornered);
    pieces_to_greet = pieces({2});
    press(down);
    ASSERT_EQ(progress, game_progress::won);
    const int last_text = message_index;
    const std::vector<std::int32_t> board_at_win = cells_of(board);

    // Two seconds of arrows and nothing: the scene goes on, the text stays.
    const key_set idle[] = {none, right, none, left | up, none};
    for (int step = 0; step < 2 * logic_steps_per_second; ++step) {
        hold(idle[step % 5]);
        puzzle_scene::update();
        ASSERT_FALSE(puzzle_scene::is_done()) << "step " << step;
    }
    EXPECT_TRUE(message_shown);
    EXPECT_EQ(message_index, last_text);
    EXPECT_EQ(cells_of(board), board_at_win) << "nothing moves after the win";
    EXPECT_EQ(score, 0);
    EXPECT_TRUE(frame_shows_message(last_text));

    // The Space that closes it ends the game once it is let go: the final
    // score leaves at once on a Space still held.
    std::srand(7);
    const int next_random = std::rand();
    std::srand(7);
    hold(space);
    for (int step = 0; step < 10; ++step) {
        puzzle_scene::update();
        ASSERT_FALSE(puzzle_scene::is_done()) << "Space still held, step " << step;
    }
    EXPECT_EQ(message_index, last_text) << "Space closes the last greeting, not switch it";
    hold(none);
    puzzle_scene::update();
    EXPECT_TRUE(done_flag) << "the Space after the last greeting ends the game when let go";
    EXPECT_TRUE(puzzle_scene::is_done());
    EXPECT_FALSE(quit_flag);
    EXPECT_EQ(std::rand(), next_random) << "ending the game draws no random number";
    EXPECT_TRUE(message_shown);
    EXPECT_TRUE(frame_shows_message(last_text)) << "the last frame of the game";
}

namespace {

struct slide_case {
    const char *name;
    std::vector<std::pair<key_set, int>> steps;  // keys held, for how many steps
    int slides;
    int last_to_greet = -1;  // the one piece left to greet; -1: all that are reachable
    bool won = false;
};

// Player 0 free on all sides, piece 1 two cells to its left.
const board_picture roomy = {"..........", "..........", "..1.0.....", "..........",
                             "..........", "..........", "2345678..9"};

// One case a row, as a table reads.
// clang-format off
const slide_case slide_cases[] = {
    {"one press, one slide", {{right, 1}}, 1},
    {"a held arrow slides once", {{right, 5}}, 1},
    {"each fresh press slides", {{right, 1}, {none, 1}, {right, 1}, {none, 1}, {down, 1}}, 3},
    {"Up and Down together: up and back is two", {{up | down, 1}}, 2},
    {"a bump is not a slide", {{left, 1}, {none, 1}, {left, 1}}, 1},
    {"after the winning bump, Right in the same step does not slide",
     {{left, 1}, {none, 1}, {left | right, 1}}, 1, 1, true},
};
// clang-format on

}  // namespace

TEST_F(greeting, the_score_counts_the_slides) {
    for (const slide_case &c : slide_cases) {
        SCOPED_TRACE(c.name);
        start_game(roomy);
        if (c.last_to_greet >= 0) {
            pieces_to_greet = pieces({c.last_to_greet});
        }
        for (const auto &[held, count] : c.steps) {
            hold(held);
            for (int i = 0; i < count; ++i) {
                puzzle_scene::update();
            }
        }
        EXPECT_EQ(score, c.slides);
        EXPECT_EQ(progress == game_progress::won, c.won);
        EXPECT_FALSE(done_flag) << "only Space on the last greeting ends the game";
    }
}
