// The final score, after a won game.
#include "scenes/score_scene.h"
#include "shell/game.h"
#include "shell/key_latch.h"

#include <cstdio>

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

char score_text[score_text_size];

namespace {

constexpr char heading[] = "your final score was:";
constexpr int lines_centre_x = 300;
constexpr int heading_y = 50;
constexpr int score_y = 70;

}  // namespace

// ---------------------------------------------------------------------------
// Operations
// ---------------------------------------------------------------------------

void score_scene::init() {
    // Both flags end the scene in is_done(), so one left over would close it at once; a won game
    // arrives with done_flag set.
    quit_flag = false;
    // Starts latched, so an Escape still held from the game counts only after it is let go and
    // pressed again.
    esc_latch = true;
    ticks.store(0);
    done_flag = false;
}

bool score_scene::is_done() {
    return quit_flag || done_flag;
}

void score_scene::update() {
    if (fresh_press(KEY_ESC, esc_latch)) {
        quit_flag = true;
    }
    // Space has no latch here: holding it leaves at once.
    if (key[KEY_SPACE] != 0) {
        quit_flag = true;
    }
}

void score_scene::draw() {
    // Wipes the last frame first, since the text has a transparent background and would otherwise
    // be drawn over it.
    clear_to_color(buffer, color_black);
    textout_centre_ex(buffer, game_font, heading, lines_centre_x, heading_y, color_white,
                      transparent);
    // The cast gives %d the int it needs; a score of 42 reads "score:42".
    std::snprintf(score_text, sizeof score_text, "score:%d", static_cast<int>(score));
    textout_centre_ex(buffer, game_font, score_text, lines_centre_x, score_y, color_white,
                      transparent);
}
