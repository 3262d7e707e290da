// A start-up step that fails stops the game with its own message: the
// library's error text in it is that step's reason or none, never what an
// earlier step (the sound driver, after which start-up goes on) left there.
// Each case runs in a child process, which start-up ends.
#include "forked_child.h"
#include "shell/game.h"
#include "shell/startup_failure.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// What earlier steps may have left in the library's error text.
constexpr const char stale_reason[] = "ALSA lib confmisc.c: cannot find card '0'";

struct step_case {
    const char *name;
    int result;          // the library call's
    const char *reason;  // the error text it leaves; null: it leaves none
    int status;          // the child's
    const char *message;
};

// clang-format off
const step_case step_cases[] = {
    {"a step that fails without a reason", -1, nullptr, startup_failure_status,
     "Error installing the keyboard\n"},
    {"a step that fails with its own reason", -1, "no keyboard device", startup_failure_status,
     "Error installing the keyboard\nno keyboard device\n"},
    {"a step that works", 0, nullptr, 0, ""},
};
// clang-format on

}  // namespace

TEST(start_up_step, a_failure_shows_only_the_reason_of_the_step_that_failed) {
    for (const step_case &c : step_cases) {
        std::FILE *shown = std::tmpfile();
        const int status = in_child([&] {
            // The message box has no system to show it here: it prints.
            dup2(fileno(shown), STDOUT_FILENO);
            std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "%s", stale_reason);
            run_start_up_step("Error installing the keyboard", [&c] {
                if (c.reason != nullptr) {
                    std::snprintf(allegro_error, ALLEGRO_ERROR_SIZE, "%s", c.reason);
                }
                return c.result;
            });
            std::fflush(stdout);
            return 0;
        });
        std::rewind(shown);
        char text[512] = {};
        text[std::fread(text, 1, sizeof text - 1, shown)] = '\0';
        std::fclose(shown);
        EXPECT_EQ(status, c.status) << c.name;
        EXPECT_EQ(std::string(text), c.message) << c.name;
    }
}
