// The setup log when its stream fails part way, on a stream made to fail on
// a chosen write: glibc's fopencookie, which Windows has no counterpart of.
#include "puzzle/board.h"
#include "puzzle_fixtures.h"

#include <gtest/gtest.h>

#include <sys/types.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A log stream whose writes fail from the `fail_from`-th on, counting them all.
struct failing_log {
    int fail_from;
    int writes = 0;

    std::FILE *open() {
        cookie_io_functions_t calls{};
        calls.write = [](void *self, const char *, std::size_t size) -> ssize_t {
            auto &log = *static_cast<failing_log *>(self);
            ++log.writes;
            return log.writes >= log.fail_from ? -1 : static_cast<ssize_t>(size);
        };
        return fopencookie(this, "w", calls);
    }
};

}  // namespace

TEST(board_setup, a_failed_log_write_drops_the_rest_of_that_log_only) {
    // Every line is flushed as it is written: one write per line.
    for (const int fail_from : {1, 3, 11, 17}) {
        std::srand(7);
        board_grid expected;
        int expected_player = -1;
        set_up_and_read_log(expected, expected_player);

        std::srand(7);
        failing_log broken{fail_from};
        std::FILE *log = broken.open();
        board_grid grid;
        const int player = set_up_board(grid, log);
        EXPECT_EQ(broken.writes, fail_from) << "no line is tried after the failed one";
        EXPECT_EQ(player, expected_player) << "the setup goes on as with a working log";
        for (int row = 0; row < board_rows; ++row) {
            EXPECT_EQ(row_text(grid, row), row_text(expected, row));
        }
        set_up_board(grid, log);
        EXPECT_EQ(broken.writes, fail_from + 1) << "the next setup tries its log again";
        std::fclose(log);
    }
}
