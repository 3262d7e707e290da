#include "shell/startup_failure.h"

#include "shell/game.h"

#include <cstdio>
#include <cstdlib>

void stop_start_up(const char *what) {
    // Leave the display first, so the message box is not hidden behind it.
    set_gfx_mode(GFX_TEXT, 0, 0, 0, 0);
    if (allegro_error[0] != '\0') {
        allegro_message("%s\n%s\n", what, allegro_error);
    } else {
        allegro_message("%s\n", what);
    }
    std::exit(startup_failure_status);
}

void stop_start_up_with_file(const char *what_format, const char *path) {
    char what[512];
    std::snprintf(what, sizeof what, what_format, path);
    // The library's error text from an earlier call would only mislead here.
    allegro_error[0] = '\0';
    stop_start_up(what);
}
