// The loop that plays while a puzzle game runs.
#include "shell/game.h"

namespace {
constexpr int full_volume = 255;
constexpr int centre_pan = 128;
constexpr int own_pitch = 1000;
constexpr int looped = 1;
}  // namespace

void start_background_sound() {
    if (background_sound != nullptr) {
        play_sample(background_sound, full_volume, centre_pan, own_pitch, looped);
    }
}

void stop_background_sound() {
    if (background_sound != nullptr) {
        stop_sample(background_sound);
    }
}
