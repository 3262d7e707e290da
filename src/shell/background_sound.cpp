// The tune that loops while a puzzle game runs: loaded at start-up, played
// and stopped by the game loop.
#include "files/data_files.h"
#include "shell/game.h"

namespace {

constexpr const char background_sound_path[] = "wav/bgsound.wav";

constexpr int best_mixer_quality = 2;
constexpr int full_volume = 255;
constexpr int centre_pan = 128;
constexpr int own_pitch = 1000;
constexpr int looped = 1;

SAMPLE *background_sound = nullptr;  // none: the game plays silently
int background_voice = -1;           // while the tune plays (or is paused)

}  // namespace

void init_sound() {
    if (install_sound(DIGI_AUTODETECT, MIDI_NONE, nullptr) != 0) {
        allegro_message("Error initialising sound system\n%s\n", allegro_error);
    }
    set_mixer_quality(best_mixer_quality);
    if (sound_file_passes(background_sound_path)) {
        background_sound = load_sample(background_sound_path);
    }
}

void start_background_sound() {
    if (background_sound != nullptr) {
        background_voice =
            play_sample(background_sound, full_volume, centre_pan, own_pitch, looped);
    }
}

void stop_background_sound() {
    if (background_sound != nullptr) {
        stop_sample(background_sound);
    }
    background_voice = -1;
}

// The voice keeps its place in the tune while stopped. (play_sample gave it
// back to the library, which takes a stopped voice for a new sample only;
// the game plays no other.)
void pause_background_sound() {
    if (background_voice >= 0) {
        voice_stop(background_voice);
    }
}

void resume_background_sound() {
    if (background_voice >= 0) {
        voice_start(background_voice);
    }
}
