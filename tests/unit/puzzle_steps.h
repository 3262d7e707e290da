// Steps of a started puzzle game, as the tests of its update and of the
// pop-up take them: the latches as a key set, boards as pictures, and the
// random numbers a step draws.
#pragma once

#include "support/headless.h"
#include "support/key_state.h"
#include "held_keys.h"
#include "puzzle/board.h"
#include "puzzle/popup.h"
#include "puzzle_fixtures.h"
#include "scenes/puzzle_scene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

inline void set_latches(const key_set &latches) {
    esc_latch = latches.esc;
    space_latch = latches.space;
    up_latch = latches.up;
    down_latch = latches.down;
    left_latch = latches.left;
    right_latch = latches.right;
}

inline key_set latches() {
    return {esc_latch, space_latch, up_latch, down_latch, left_latch, right_latch};
}

// In the boards of these tests the player's piece is always 0.
inline void set_board(const board_picture &picture) {
    set_board(board, picture);
}

inline std::vector<std::int32_t> cells_of(const board_grid &grid) {
    return std::vector<std::int32_t>(&grid[0][0], &grid[0][0] + board_cells);
}

inline std::vector<std::int32_t> cells_of(const board_picture &picture) {
    board_grid grid;
    set_board(grid, picture);
    return cells_of(grid);
}

// The first `count` numbers that rand() gives after srand(seed).
inline std::vector<int> random_sequence(unsigned seed, int count) {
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
class puzzle_step : public testing::Test {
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
