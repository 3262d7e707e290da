// Moving the player's piece one cell.
#pragma once

#include "puzzle/board.h"

// What an arrow press did on the board.
enum class move_outcome {
    blocked_by_edge,  // the piece stands on the edge it was pushed toward
    slid,             // it moved into the empty cell next to it
    bumped,           // another piece stands there; the board is unchanged
};

struct move_result {
    move_outcome outcome;
    int bumped_piece;  // the piece in the way, when bumped; -1 otherwise
};

// Pushes `piece` one cell by (row_step, column_step), one of the four unit
// steps. Only an empty cell is ever exchanged with the piece.
move_result push_piece(board_grid &grid, int piece, int row_step, int column_step);
