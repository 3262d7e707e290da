/*
 * Finds the pieces the player's piece can bump into by flooding the empty cells around it, and
 * strikes them off as they are greeted.
 */
#include "puzzle/reachability.h"

#include <array>

piece_set pieces_to_greet;

namespace {

constexpr std::array<cell_position, 4> unit_steps{{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}};

}  // namespace

piece_set reachable_pieces(const board_grid &grid, int player) {
    // A flood fill over the empty cells, starting from the player's cell.
    std::array<bool, board_cells> visited{};
    // Used as a stack. A cell is marked visited when it is pushed, so it enters at most once and
    // board_cells slots are enough.
    std::array<cell_position, board_cells> to_visit{};
    int waiting = 0;
    cell_position start{};
    if (find_piece(grid, player, start)) {
        to_visit[waiting++] = start;
        visited[start.row * board_columns + start.column] = true;
    }

    piece_set reachable;
    while (waiting > 0) {
        const cell_position here = to_visit[--waiting];
        for (const cell_position step : unit_steps) {
            const int row = here.row + step.row;
            const int column = here.column + step.column;
            if (!on_board(row, column)) {
                continue;
            }
            const std::int32_t occupant = grid[row][column];
            if (occupant == empty_cell) {
                bool &seen = visited[row * board_columns + column];
                if (!seen) {
                    seen = true;
                    to_visit[waiting++] = {row, column};
                }
            } else if (occupant != player && occupant >= 0 && occupant < piece_count) {
                // The fill meets the player's own cell again from its neighbours; the test above
                // keeps it out of the set.
                reachable.set(static_cast<std::size_t>(occupant));
            }
        }
    }
    return reachable;
}

bool greet_piece(int piece) {
    if (piece < 0 || piece >= piece_count ||
        !pieces_to_greet.test(static_cast<std::size_t>(piece))) {
        return false;
    }
    pieces_to_greet.reset(static_cast<std::size_t>(piece));
    // Reached only when a bit was just cleared, so a set that began empty never reports a win.
    return pieces_to_greet.none();
}
