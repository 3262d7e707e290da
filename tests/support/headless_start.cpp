/*
 * Starts the library without a system driver, setting the colour depth before the bitmaps and
 * colours, because create_bitmap and makecol depend on it.
 */
#include "support/headless_start.h"

#include "shell/game.h"

#include <cerrno>
#include <cstdlib>

bool start_library_headless() {
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        return false;
    }
    set_color_depth(screen_color_depth);
    buffer = create_bitmap(screen_width, screen_height);
    screen = create_bitmap(screen_width, screen_height);
    color_black = makecol(0, 0, 0);
    color_white = makecol(255, 255, 255);
    return buffer != nullptr && screen != nullptr;
}
