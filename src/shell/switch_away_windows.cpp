// Windows: the library's own pause in full screen (SWITCH_AMNESIA, its
// default there) blocks the game's thread at its next drawing, the timer
// and the mixer until the game is back in front, so that a close asked for
// meanwhile (the taskbar's "Close window", taskkill, the end of the
// session) would be heard only when the player came back. In the
// background modes the library blocks nothing, and the game pauses itself.
#include "shell/switch_away.h"

#include <allegro.h>

namespace {

// On the library's window thread: only record.
void on_switch_out() {
    game_away.store(true);
}

void on_switch_in() {
    game_away.store(false);
}

}  // namespace

void pause_when_away() {
    // Full screen keeps no copy of the screen (the game draws it whole each
    // frame anyway); a window does. Setting a mode clears the callbacks.
    if (set_display_switch_mode(SWITCH_BACKAMNESIA) != 0) {
        set_display_switch_mode(SWITCH_BACKGROUND);
    }
    set_display_switch_callback(SWITCH_OUT, on_switch_out);
    set_display_switch_callback(SWITCH_IN, on_switch_in);
}
