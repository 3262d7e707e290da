// The goal of a game: the pieces the player's piece can reach, greeting each
// of them by bumping into it, and the score as the number of slides.
#include "headless.h"
#include "held_keys.h"
#include "puzzle/board.h"
#include "puzzle/popup.h"
#include "puzzle/reachability.h"
#include "puzzle_fixtures.h"
#include "scenes/puzzle_scene.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

piece_set pieces(std::initializer_list<int> numbers) {
    piece_set set;
    for (const int n : numbers) {
        set.set(static_cast<std::size_t>(n));
    }
    return set;
}

struct reach_case {
    const char *name;
    board_picture picture;
    int player;
    piece_set reachable;
};

// One case a row, as a table reads.
// clang-format off
const reach_case reach_cases[] = {
    {"open board: every other piece",
     {"1........2", "..........", "....0.....", "..........", "3.......4.", "..........",
      "5..6..7.89"},
     0, pieces({1, 2, 3, 4, 5, 6, 7, 8, 9})},
    {"a piece walled in by others and the edge",
     {"91......0.", "2.........", "..........", "..........", "...3..4...", "..........",
      "5..6..7.8."},
     0, pieces({1, 2, 3, 4, 5, 6, 7, 8})},
    {"the player's piece walled in: only its neighbours",
     {"01........", "2.........", "..........", "...3..4...", "..........", "..........",
      "5..6..7.89"},
     0, pieces({1, 2})},
    {"a pocket of empty cells; a piece touching it only diagonally is not reached",
     {"0.1.......", "234.......", "..........", "..........", "....5.....", "..........",
      "6..7...8.9"},
     0, pieces({1, 2, 3})},
    {"a wall across the board keeps the far side out",
     {"..1.......", "..2...8...", "..3.......", "0.4.......", "..5.....9.", "..6.......",
      "..7......."},
     0, pieces({1, 2, 3, 4, 5, 6, 7})},
    {"from outside, the walled-in corner piece is out of reach",
     {"01........", "2.........", "..........", "...3..4...", "..........", "..........",
      "5..6..7.89"},
     4, pieces({1, 2, 3, 5, 6, 7, 8, 9})},
};
// clang-format on

}  // namespace

TEST(reachable_pieces, are_the_pieces_next_to_the_player_region) {
    for (const reach_case &c : reach_cases) {
        SCOPED_TRACE(c.name);
        board_grid grid;
        set_board(grid, c.picture);
        EXPECT_EQ(reachable_pieces(grid, c.player), c.reachable);
    }
}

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

TEST_F(greeting, the_bump_on_the_last_reachable_piece_wins) {
    start_game(cornered);
    press(right);
    EXPECT_TRUE(message_shown);
    EXPECT_FALSE(done_flag) << "one of two pieces greeted";

    message_shown = false;  // as when Space dismisses it
    press(right);
    EXPECT_FALSE(done_flag) << "the same piece greeted twice counts once";

    message_shown = false;
    press(down);
    EXPECT_TRUE(done_flag);
    EXPECT_TRUE(puzzle_scene::is_done());
    EXPECT_TRUE(message_shown) << "the winning bump still brings up its pop-up";
    EXPECT_EQ(score, 0) << "bumps are not slides";
}

TEST_F(greeting, a_game_begins_with_every_reachable_piece_to_greet) {
    start_game(cornered);
    for (int game = 0; game < 3; ++game) {
        std::FILE *log = std::tmpfile();
        std::fflush(stdout);
        const int saved_stdout = dup(STDOUT_FILENO);
        dup2(fileno(log), STDOUT_FILENO);
        puzzle_scene::init();
        std::fflush(stdout);
        dup2(saved_stdout, STDOUT_FILENO);
        close(saved_stdout);

        EXPECT_EQ(pieces_to_greet, reachable_pieces(board, player_piece));
        EXPECT_TRUE(pieces_to_greet.any());
        EXPECT_FALSE(pieces_to_greet.test(static_cast<std::size_t>(player_piece)));

        std::rewind(log);
        int lines = 0;
        for (int c = std::fgetc(log); c != EOF; c = std::fgetc(log)) {
            lines += c == '\n' ? 1 : 0;
        }
        std::fclose(log);
        EXPECT_EQ(lines, 17) << "the setup log keeps its length";
    }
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
    {"the winning bump ends the game: Right in the same step does not slide",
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
        EXPECT_EQ(done_flag, c.won);
    }
}
