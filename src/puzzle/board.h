// The puzzle board and its setup: the one grid the moves change, the drawing
// shows and the reachability search walks.
#pragma once

#include <cstdint>
#include <cstdio>

constexpr int board_rows = 7;
constexpr int board_columns = 10;
constexpr int board_cells = board_rows * board_columns;
constexpr int piece_count = 10;
constexpr std::int32_t empty_cell = -1;

using board_grid = std::int32_t[board_rows][board_columns];

// ---------------------------------------------------------------------------
// Cells
// ---------------------------------------------------------------------------

struct cell_position {
    int row;
    int column;
};

constexpr bool on_board(int row, int column) {
    return row >= 0 && row < board_rows && column >= 0 && column < board_columns;
}

// Where `piece` stands; false when it is not on the board. Each piece stands
// in one cell at most, so the first match is the piece.
bool find_piece(const board_grid &grid, int piece, cell_position &at);

// ---------------------------------------------------------------------------
// Setup
// ---------------------------------------------------------------------------

// Empties every cell.
void clear_board(board_grid &grid);

// Puts `piece` into the first empty cell whose linear index (10 * row +
// column) is at least `start_index`. With at most `piece` cells taken and
// start_index <= 69 - piece, such a cell always exists.
void place_piece(board_grid &grid, int piece, int start_index);

// Scatters the ten pieces and picks the player's, which it returns, writing
// the setup log to `log`. Its rand() calls come in a fixed order, so a seed
// gives one board and one log. A failed write loses the rest of the log,
// never the game.
int set_up_board(board_grid &grid, std::FILE *log);
