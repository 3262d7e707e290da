// The pieces the player's piece can reach: those next to the region of empty
// cells around it.
#include "puzzle/board.h"
#include "puzzle/reachability.h"
#include "puzzle_fixtures.h"

#include <gtest/gtest.h>

namespace {

// Each row pairs a drawn board and a player piece with the set of pieces expected in reach, and
// the single test at the end runs the search over every row. Reach spreads through empty cells
// sideways, up and down, and stops at pieces and board edges.
struct reach_case {
    const char *name;
    board_picture picture;
    // The digit in the picture to start from; the last row starts from 4, not 0.
    int player;
    // Leaves out the player's own piece. With 0 in the corner, 1 beside it and 2 below, no empty
    // cell adjoins 0, so only {1, 2} is expected.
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
        // A local grid keeps the cases independent of each other and of the game's global board.
        board_grid grid;
        set_board(grid, c.picture);
        EXPECT_EQ(reachable_pieces(grid, c.player), c.reachable);
    }
}
