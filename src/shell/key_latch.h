// The rule every scene reads its keys by: a key acts on a fresh press, and
// its latch keeps a held key from acting again.
#pragma once

#include "shell/game.h"

// True when the key is down and its latch clear. The latch then follows the
// key: set while it is down, clear once it is up.
inline bool fresh_press(int key_code, bool &latch) {
    const bool down = key[key_code] != 0;
    const bool fresh = down && !latch;
    latch = down;
    return fresh;
}

// As fresh_press, but a press leaves the latch as it was; only a key seen up
// clears it. For a press whose action itself keeps it from repeating: it ends
// the scene, or starts a countdown during which the key is not read.
inline bool fresh_press_leaving_latch(int key_code, bool &latch) {
    const bool down = key[key_code] != 0;
    if (!down) {
        latch = false;
    }
    return down && !latch;
}
