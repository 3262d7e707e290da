// A stop from outside (the end of the session) ends the game's process as
// Windows ends a program it stops.
#include "shell/stop_request.h"

#include <gtest/gtest.h>

#include <csignal>

TEST(stop_signals_death, a_stop_from_outside_ends_the_process_with_status_control_c_exit) {
    EXPECT_EXIT(end_by_signal(SIGTERM), testing::ExitedWithCode(static_cast<int>(0xC000013AU)), "");
}
