#include "shell/stop_request.h"

#include "shell/fine_timer.h"
#include "shell/game.h"

namespace {

// Runs on the library's window thread: only records.
void on_close_button() {
    request_stop(close_button_request);
}

}  // namespace

void install_stop_requests() {
    set_close_button_callback(on_close_button);
    install_stop_signal_handlers();
}

void end_as_stop_request_asks() {
    const int cause = stop_request.load();
    if (cause <= no_stop_request) {
        return;
    }
    // What the library's exit routine would do at exit: remove its drivers
    // and give the display back. From the main thread, between frames.
    allegro_exit();
    release_fine_timer();  // the end by a signal runs no exit handlers
    end_by_signal(cause);
}
