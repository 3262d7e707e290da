#include "puzzle_fixtures.h"

#include "scenes/puzzle_scene.h"
#include "shell/game.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

void set_board(board_grid &grid, const board_picture &picture) {
    for (int row = 0; row < board_rows; ++row) {
        ASSERT_EQ(std::strlen(picture[row]), static_cast<std::size_t>(board_columns));
        for (int column = 0; column < board_columns; ++column) {
            const char c = picture[row][column];
            grid[row][column] = c == '.' ? empty_cell : c - '0';
        }
    }
}

stdout_redirect::stdout_redirect(int fd) : saved_stdout(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    dup2(fd, STDOUT_FILENO);
}

stdout_redirect::~stdout_redirect() {
    std::fflush(stdout);
    dup2(saved_stdout, STDOUT_FILENO);
    close(saved_stdout);
}

void start_puzzle_quietly() {
    const int null_device = open("/dev/null", O_WRONLY);
    {
        const stdout_redirect to_nowhere(null_device);
        puzzle_scene::init();
    }
    close(null_device);
}
