/*
 * Blocks the scene loop by polling two atomics, sleeping between looks.
 */
#include "shell/switch_away.h"

#include "shell/game.h"
#include "shell/stop_request.h"

namespace {

constexpr int away_poll_ms = 10;

}  // namespace

void wait_while_away() {
    pause_background_sound();
    while (game_away.load() && !stop_requested()) {
        rest(away_poll_ms);
    }
    // Ten seconds away would otherwise leave about 600 steps due.
    ticks.store(0);
    if (!stop_requested()) {
        resume_background_sound();
    }
}
