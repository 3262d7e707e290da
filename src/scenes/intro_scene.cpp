// The intro: the caption that opens the game.
#include "scenes/intro_scene.h"
#include "shell/game.h"

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

std::int32_t intro_timer = 0;

namespace {

constexpr char caption[] = "brendolt presents";
constexpr int caption_centre_x = 160;
constexpr int caption_y = 40;
constexpr std::int32_t intro_steps = 120;  // about two seconds
constexpr int pointer_rest_x = 400;
constexpr int pointer_rest_y = 200;
constexpr int left_button = 1;

bool intro_should_end() {
    return intro_timer > intro_steps || (mouse_b & left_button) != 0 || keypressed();
}

}  // namespace

// ---------------------------------------------------------------------------
// Operations
// ---------------------------------------------------------------------------

void intro_scene::init() {
    ticks.store(0);  // the time start-up took does not count
    intro_timer = 0;
    done_flag = false;
}

bool intro_scene::is_done() {
    return quit_flag || done_flag;
}

void intro_scene::update() {
    ++intro_timer;
    // A key press is only looked at, never taken from the keyboard buffer.
    if (intro_should_end()) {
        position_mouse(pointer_rest_x, pointer_rest_y);
        done_flag = true;
    }
}

void intro_scene::draw() {
    clear_to_color(buffer, color_black);
    textout_centre_ex(buffer, game_font, caption, caption_centre_x, caption_y, color_white,
                      transparent);
}
