// The puzzle scene's start: a new board, the shared state it resets, and the
// pieces left to greet.
#include "support/headless.h"
#include "support/key_state.h"
#include "puzzle/board.h"
#include "puzzle/popup.h"
#include "puzzle/reachability.h"
#include "puzzle_fixtures.h"
#include "scenes/puzzle_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

// Both tests start the puzzle scene and inspect the global state it leaves. The first dirties the
// globals beforehand, so that a passing check shows what the start wrote and what it left alone.
// The second compares the set of pieces to greet with a fresh search of the new board.
TEST(puzzle_scene_start, resets_flags_latches_and_pop_up) {
    quit_flag = true;
    done_flag = true;
    message_shown = true;
    message_index = 7;
    score = 12;
    esc_latch = space_latch = left_latch = right_latch = false;
    up_latch = false;
    down_latch = true;
    start_puzzle_quietly();
    EXPECT_FALSE(puzzle_scene::is_done());
    EXPECT_FALSE(message_shown);
    EXPECT_EQ(message_index, 7) << "the index is left as it was";
    EXPECT_EQ(score, 0);
    EXPECT_TRUE(esc_latch && space_latch && left_latch && right_latch);
    EXPECT_FALSE(up_latch) << "Up and Down carry over from the title";
    EXPECT_TRUE(down_latch);
    // Adding the comparison counts one per occupied cell, so a piece overwritten by another would
    // leave the total short of piece_count.
    int placed = 0;
    bool player_on_board = false;
    for (const auto &row : board) {
        for (const std::int32_t cell : row) {
            placed += cell != empty_cell;
            player_on_board = player_on_board || cell == player_piece;
        }
    }
    EXPECT_EQ(placed, piece_count);
    EXPECT_TRUE(player_on_board);
}

TEST(puzzle_scene_start, begins_with_every_reachable_piece_to_greet) {
    release_all_keys();
    for (int game = 0; game < 3; ++game) {
        std::FILE *log = std::tmpfile();
        {
            // The inner block ends the redirect before the log's lines are counted.
            const stdout_redirect to_log(fileno(log));
            puzzle_scene::init();
        }

        EXPECT_EQ(pieces_to_greet, reachable_pieces(board, player_piece));
        // Without this, two empty sets would pass the comparison above.
        EXPECT_TRUE(pieces_to_greet.any());
        EXPECT_FALSE(pieces_to_greet.test(static_cast<std::size_t>(player_piece)));

        const int lines = lines_in(log);
        std::fclose(log);
        EXPECT_EQ(lines, 17) << "the setup log keeps its length";
    }
    // These globals outlive the test, so they are cleared for whichever runs next.
    quit_flag = done_flag = message_shown = false;
}
