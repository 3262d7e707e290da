// The board: finding a piece on it, scattering the pieces over it, and the
// setup log.
#include "puzzle/board.h"

#include <cstdio>
#include <cstdlib>

namespace {

// One setup's log. Every line goes out whole and at once, so a reader of the
// stream sees the setup as it happens. Once a write fails (the reader has
// gone, or the disk is full) the rest of this log is dropped: the game does
// not depend on anyone reading it.
struct setup_log {
    std::FILE *out;
    bool failed = false;

    void write_line(const char *line) {
        if (failed) {
            return;
        }
        failed =
            std::fputs(line, out) == EOF || std::fputc('\n', out) == EOF || std::fflush(out) == EOF;
    }
};

void log_start_index(setup_log &log, int start_index) {
    char line[16];
    std::snprintf(line, sizeof line, "r=%d", start_index);
    log.write_line(line);
}

void log_board(setup_log &log, const board_grid &grid) {
    for (int row = 0; row < board_rows; ++row) {
        char line[board_columns * 4 + 1];  // "-1," is the widest cell
        int length = 0;
        for (int column = 0; column < board_columns; ++column) {
            length += std::snprintf(line + length, sizeof line - length, "%d,",
                                    static_cast<int>(grid[row][column]));
        }
        log.write_line(line);
    }
}

}  // namespace

void clear_board(board_grid &grid) {
    for (auto &row : grid) {
        for (auto &cell : row) {
            cell = empty_cell;
        }
    }
}

bool find_piece(const board_grid &grid, int piece, cell_position &at) {
    for (int row = 0; row < board_rows; ++row) {
        for (int column = 0; column < board_columns; ++column) {
            if (grid[row][column] == piece) {
                at = {row, column};
                return true;
            }
        }
    }
    return false;
}

void place_piece(board_grid &grid, int piece, int start_index) {
    // The walk counts taken cells too: a start on a taken cell slides on to
    // the next empty one, across the end of a row if need be.
    for (int index = start_index; index < board_cells; ++index) {
        std::int32_t &cell = grid[index / board_columns][index % board_columns];
        if (cell == empty_cell) {
            cell = piece;
            return;
        }
    }
}

int set_up_board(board_grid &grid, std::FILE *log_stream) {
    setup_log log{log_stream};
    clear_board(grid);
    for (int piece = 0; piece < piece_count; ++piece) {
        const int start_index = std::rand() % (board_cells - piece);
        log_start_index(log, start_index);
        place_piece(grid, piece, start_index);
    }
    log_board(log, grid);
    return std::rand() % piece_count;
}
