// Scattering the pieces: the placement rule, the draws it makes, its log.
#include "support/headless.h"
#include "puzzle/board.h"
#include "puzzle_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

using start_indices = std::array<int, piece_count>;

// Pieces go down in the order 0 to 9, and that order decides the result: when two share a start,
// the lower number gets the cell and the later one slides on. The grid is cleared first because a
// slide depends on which cells are already taken.
void place_all(board_grid &grid, const start_indices &starts) {
    clear_board(grid);
    for (int piece = 0; piece < piece_count; ++piece) {
        place_piece(grid, piece, starts[piece]);
    }
}

}  // namespace

// A start index counts cells row by row, ten to a row, so 69 is row 6, column 9, the last cell.
TEST(placement, follows_the_first_empty_cell_at_or_after_the_start) {
    struct case_row {
        const char *what;
        start_indices starts;
        // The only row compared as text; the count of pieces below covers the rest of the grid.
        int row;
        std::string expected_row;
    };
    // One case a row, as a table reads.
    // clang-format off
    const case_row cases[] = {
        {"every start 0 fills row 0 in order", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0,
         "0,1,2,3,4,5,6,7,8,9,"},
        {"the largest starts each land where they point", {69, 68, 67, 66, 65, 64, 63, 62, 61, 60},
         6, "9,8,7,6,5,4,3,2,1,0,"},
        {"a taken start slides to the next cell", {10, 10, 0, 0, 0, 0, 0, 0, 0, 0}, 1,
         "0,1,-1,-1,-1,-1,-1,-1,-1,-1,"},
        {"a slide crosses the end of a row", {9, 9, 20, 20, 20, 20, 20, 20, 20, 20}, 1,
         "1,-1,-1,-1,-1,-1,-1,-1,-1,-1,"},
    };
    // clang-format on
    for (const case_row &c : cases) {
        board_grid grid;
        place_all(grid, c.starts);
        EXPECT_EQ(row_text(grid, c.row), c.expected_row) << c.what;
        // Counts the taken cells of the whole grid, so a piece lost or written twice outside the
        // compared row still shows up.
        int pieces_seen = 0;
        for (const auto &row : grid) {
            for (const std::int32_t cell : row) {
                pieces_seen += cell != empty_cell;
            }
        }
        EXPECT_EQ(pieces_seen, piece_count) << c.what;
    }
    // The last case again, since the table looks only at its row 1: piece 0 keeps cell 9, the end
    // of row 0, while piece 1 slides from there to cell 10.
    board_grid grid;
    place_all(grid, {9, 9, 20, 20, 20, 20, 20, 20, 20, 20});
    EXPECT_EQ(grid[0][9], 0);
}

TEST(board_setup, draws_eleven_numbers_in_order_and_logs_seventeen_lines) {
    for (const unsigned seed : {1u, 42u, 1734160000u, 4000000000u}) {
        std::srand(seed);
        board_grid grid;
        int player = -1;
        const std::vector<std::string> log = set_up_and_read_log(grid, player);
        // Taken before the generator is seeded again, so it is the number right after the last one
        // the setup drew.
        const int next_after_setup = std::rand();

        // Replay the generator: one start index per piece, then the player.
        std::srand(seed);
        start_indices starts{};
        for (int piece = 0; piece < piece_count; ++piece) {
            // The range shrinks by one for each piece: piece 0 draws from 0 to 69, piece 9 from 0
            // to 60.
            starts[piece] = std::rand() % (board_cells - piece);
        }
        const int expected_player = std::rand() % piece_count;
        EXPECT_EQ(next_after_setup, std::rand()) << "setup draws exactly 11 times";
        EXPECT_EQ(player, expected_player);

        board_grid expected;
        place_all(expected, starts);
        // Ten start lines and seven rows. It is an ASSERT because the loops below index the log.
        ASSERT_EQ(log.size(), 17u) << "seed " << seed;
        for (int piece = 0; piece < piece_count; ++piece) {
            EXPECT_EQ(log[piece], "r=" + std::to_string(starts[piece]) + "\n");
        }
        for (int row = 0; row < board_rows; ++row) {
            EXPECT_EQ(log[piece_count + row], row_text(expected, row) + "\n");
            EXPECT_EQ(row_text(grid, row), row_text(expected, row));
        }
    }
}

TEST(board_setup, every_log_shows_each_piece_once_within_bounds) {
    for (unsigned seed = 0; seed < 500; ++seed) {
        std::srand(seed);
        board_grid grid;
        int player = -1;
        const std::vector<std::string> log = set_up_and_read_log(grid, player);
        ASSERT_EQ(log.size(), 17u);
        for (int piece = 0; piece < piece_count; ++piece) {
            // Skips the "r=" in front of the number; stoi stops at the line end.
            const int start = std::stoi(log[piece].substr(2));
            EXPECT_GE(start, 0);
            EXPECT_LE(start, board_cells - 1 - piece) << "seed " << seed;
        }
        std::array<int, piece_count> seen{};
        for (int row = 0; row < board_rows; ++row) {
            std::istringstream line(log[piece_count + row]);
            std::string cell;
            int cells = 0;
            // Each cell is followed by a comma, so what remains after the last one is the line end
            // alone, and that stops the loop before stoi would throw on it.
            while (std::getline(line, cell, ',') && cell != "\n") {
                const int value = std::stoi(cell);
                ASSERT_GE(value, empty_cell);
                ASSERT_LT(value, piece_count);
                if (value != empty_cell) {
                    // The two ASSERTs and the test for an empty cell keep this index between 0 and
                    // 9.
                    ++seen[value];
                }
                ++cells;
            }
            EXPECT_EQ(cells, board_columns);
            EXPECT_EQ(log[piece_count + row].back(), '\n');
            EXPECT_EQ(log[piece_count + row][log[piece_count + row].size() - 2], ',');
        }
        for (const int count : seen) {
            EXPECT_EQ(count, 1) << "seed " << seed;
        }
        ASSERT_GE(player, 0);
        ASSERT_LT(player, piece_count);
    }
}
