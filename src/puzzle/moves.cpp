/*
 * Tries one step for a piece and reports the outcome; a piece missing from the grid counts as
 * blocked by the edge.
 */
#include "puzzle/moves.h"

#include <utility>

move_result push_piece(board_grid &grid, int piece, int row_step, int column_step) {
    cell_position at{};
    if (!find_piece(grid, piece, at)) {
        return {move_outcome::blocked_by_edge, -1};
    }
    const int next_row = at.row + row_step;
    const int next_column = at.column + column_step;
    // Checked before the grid is indexed: from row 0, a step of -1 gives row -1.
    if (!on_board(next_row, next_column)) {
        return {move_outcome::blocked_by_edge, -1};
    }
    std::int32_t &next = grid[next_row][next_column];
    if (next == empty_cell) {
        std::swap(grid[at.row][at.column], next);
        return {move_outcome::slid, -1};
    }
    return {move_outcome::bumped, static_cast<int>(next)};
}
