// Boards drawn as text, and the puzzle's start with its setup log kept out of
// the test's output.
#pragma once

#include "puzzle/board.h"
#include "puzzle/reachability.h"

#include <array>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

// A board as 7 rows of 10 characters: '.' an empty cell, a digit the piece of
// that number.
using board_picture = std::array<const char *, board_rows>;

void set_board(board_grid &grid, const board_picture &picture);

// The set of the pieces of these numbers.
piece_set pieces(std::initializer_list<int> numbers);

// Sends the process's standard output (the setup log) to `fd` while alive.
struct stdout_redirect {
    explicit stdout_redirect(int fd);
    ~stdout_redirect();
    stdout_redirect(const stdout_redirect &) = delete;
    stdout_redirect &operator=(const stdout_redirect &) = delete;

    int saved_stdout;
};

// A real start of the puzzle scene, its setup log thrown away.
void start_puzzle_quietly();

// One row of a board as the setup log writes it: each cell's number and a
// comma.
std::string row_text(const board_grid &grid, int row);

// Runs the setup with its log going to a scratch file, and reads the log back.
std::vector<std::string> set_up_and_read_log(board_grid &grid, int &player);

// How many lines a log written to `file` holds, read from its start.
int lines_in(std::FILE *file);
