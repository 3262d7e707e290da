/*
 * Presses a key_set into the library's key array, and gives sets the equality and stream output
 * with which gtest compares them and prints each key as 0 or 1.
 */
#include "held_keys.h"

#include "support/headless.h"
#include "support/key_state.h"

bool operator==(const key_set &a, const key_set &b) {
    return a.esc == b.esc && a.space == b.space && a.up == b.up && a.down == b.down &&
           a.left == b.left && a.right == b.right;
}

std::ostream &operator<<(std::ostream &out, const key_set &keys) {
    return out << "{esc " << keys.esc << ", space " << keys.space << ", up " << keys.up << ", down "
               << keys.down << ", left " << keys.left << ", right " << keys.right << "}";
}

void hold(const key_set &keys) {
    // The assignments below overwrite six entries only, so other keys are cleared here.
    release_all_keys();
    key[KEY_ESC] = keys.esc;
    key[KEY_SPACE] = keys.space;
    key[KEY_UP] = keys.up;
    key[KEY_DOWN] = keys.down;
    key[KEY_LEFT] = keys.left;
    key[KEY_RIGHT] = keys.right;
}
