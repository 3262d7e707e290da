#include "shell/startup_failure.h"

#include "shell/game.h"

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

void clear_library_error() {
    allegro_error[0] = '\0';
}

void stop_start_up_loading(const char *path, const std::string &fault) {
    const std::string what = std::string("Error loading ") + path + ": " + fault;
    // The fault named is the whole reason: an earlier text would mislead.
    clear_library_error();
    stop_start_up(what.c_str());
}

std::string graphics_failure_reason(const char *display, const char *library_error) {
    if (library_error != nullptr && library_error[0] != '\0') {
        return library_error;
    }
    if (display == nullptr || display[0] == '\0') {
        return "no X display (is DISPLAY set?)";
    }
    return std::string("cannot open the X display \"") + display + "\"";
}
