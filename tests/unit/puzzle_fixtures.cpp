/*
 * Builds boards and piece sets from short literals, and captures or drops what the puzzle's setup
 * logs. The log is caught in two ways: set_up_board takes a file to write to, while
 * puzzle_scene::init has its standard output redirected at descriptor level. Temporary files hold
 * the text in both cases.
 */
#include "puzzle_fixtures.h"

#include "scenes/puzzle_scene.h"
#include "shell/game.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

void set_board(board_grid &grid, const board_picture &picture) {
    for (int row = 0; row < board_rows; ++row) {
        // A failed ASSERT leaves only this function, with the rows from here on unset.
        ASSERT_EQ(std::strlen(picture[row]), static_cast<std::size_t>(board_columns));
        for (int column = 0; column < board_columns; ++column) {
            const char c = picture[row][column];
            grid[row][column] = c == '.' ? empty_cell : c - '0';
        }
    }
}

piece_set pieces(std::initializer_list<int> numbers) {
    piece_set set;
    for (const int n : numbers) {
        set.set(static_cast<std::size_t>(n));
    }
    return set;
}

stdout_redirect::stdout_redirect(int fd) : saved_stdout(dup(STDOUT_FILENO)) {
    // Text already buffered must leave before the switch, or it would end up in fd.
    std::fflush(stdout);
    dup2(fd, STDOUT_FILENO);
}

stdout_redirect::~stdout_redirect() {
    // Flushed while fd is still in place, so the buffered log does not reach the real output.
    std::fflush(stdout);
    dup2(saved_stdout, STDOUT_FILENO);
    close(saved_stdout);
}

void start_puzzle_quietly() {
    // A scratch file, which every system has, where the log is dropped.
    std::FILE *nowhere = std::tmpfile();
    {
        // The block ends the redirection before the file is closed.
        const stdout_redirect to_nowhere(fileno(nowhere));
        puzzle_scene::init();
    }
    std::fclose(nowhere);
}

std::string row_text(const board_grid &grid, int row) {
    std::string text;
    for (int column = 0; column < board_columns; ++column) {
        text += std::to_string(grid[row][column]) + ",";
    }
    return text;
}

// Runs the setup with its log going to a scratch file, and reads the log back.
std::vector<std::string> set_up_and_read_log(board_grid &grid, int &player) {
    std::FILE *log = std::tmpfile();
    player = set_up_board(grid, log);
    std::rewind(log);
    std::vector<std::string> lines;
    // The newline stays in each entry, and a line over 255 characters is split across several.
    char line[256];
    while (std::fgets(line, sizeof line, log) != nullptr) {
        lines.emplace_back(line);
    }
    std::fclose(log);
    return lines;
}

int lines_in(std::FILE *file) {
    std::rewind(file);
    int lines = 0;
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) {
        // Counts newlines, so an unfinished last line is left out.
        lines += c == '\n' ? 1 : 0;
    }
    return lines;
}
