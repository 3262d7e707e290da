// What start-up says when the graphics system will not start.
#include "shell/startup_failure.h"

#include <gtest/gtest.h>

// Each row gives a display name and the library's error text and compares the reason made from
// them. A library error that is not empty is passed on unchanged; otherwise the display decides,
// with null and "" both counting as no display.
TEST(graphics_failure_reason, says_what_the_player_can_mend) {
    const struct {
        const char *display;
        const char *library_error;
        const char *reason;
    } cases[] = {
        {nullptr, "", "no X display (is DISPLAY set?)"},
        {"", "", "no X display (is DISPLAY set?)"},
        {":97", "", "cannot open the X display \":97\""},
        {":0", "Unable to find a suitable graphics driver",
         "Unable to find a suitable graphics driver"},
        {nullptr, "Out of memory", "Out of memory"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(graphics_failure_reason(c.display, c.library_error), c.reason)
            << (c.display ? c.display : "(unset)") << " / " << c.library_error;
    }
}
