#include "puzzle/moves.h"

#include <utility>

move_result push_piece(board_grid &grid, int piece, int row_step, int column_step) {
    // Each piece stands in exactly one cell, so the first match is the piece.
    for (int row = 0; row < board_rows; ++row) {
        for (int column = 0; column < board_columns; ++column) {
            if (grid[row][column] != piece) {
                continue;
            }
            const int next_row = row + row_step;
            const int next_column = column + column_step;
            if (next_row < 0 || next_row >= board_rows || next_column < 0 ||
                next_column >= board_columns) {
                return {move_outcome::blocked_by_edge, -1};
            }
            std::int32_t &next = grid[next_row][next_column];
            if (next == empty_cell) {
                std::swap(grid[row][column], next);
                return {move_outcome::slid, -1};
            }
            return {move_outcome::bumped, static_cast<int>(next)};
        }
    }
    return {move_outcome::blocked_by_edge, -1};
}
