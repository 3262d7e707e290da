// Starts the library headless once for all tests.
#include "headless.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

void release_all_keys() {
    std::memset(const_cast<char *>(key), 0, KEY_MAX);
}

void smear_buffers() {
    clear_to_color(buffer, makecol(12, 34, 56));
    clear_to_color(screen, makecol(12, 34, 56));
}

int main(int argc, char **argv) {
    testing::InitGoogleTest(&argc, argv);
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        return 1;
    }
    set_color_depth(screen_color_depth);
    buffer = create_bitmap(screen_width, screen_height);
    screen = create_bitmap(screen_width, screen_height);
    color_black = makecol(0, 0, 0);
    color_white = makecol(255, 255, 255);
    return RUN_ALL_TESTS();
}
