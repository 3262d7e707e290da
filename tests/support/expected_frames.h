// The frames each scene should show, drawn from the layout as the tests know
// it: the one place the tests write where text lands. The unit tests hold
// these against what a scene's draw leaves in the buffer; the end-to-end
// tests against the real screen, through the expected_frame program.
#pragma once

#include "support/layout.h"

#include <allegro.h>

// How much of the title a frame of its blink shows.
enum class title_shows { everything, unselected_only, nothing };

// Each clears `frame` (32-bit, the screen's size) to black and draws the
// scene's text on it with `game_font`, the game's font.
void draw_expected_intro(BITMAP *frame, FONT *game_font);
void draw_expected_title(BITMAP *frame, FONT *game_font, int choice,
                         title_shows shows = title_shows::everything);
void draw_expected_score(BITMAP *frame, FONT *game_font, int score);

// The first characters of a pop-up text as the pop-up draws them, on an
// otherwise black frame: enough to tell every text apart.
constexpr int message_start_length = 16;
void draw_expected_message_start(BITMAP *frame, const char *text);

// The screen areas where the end-to-end tests look to tell which scene
// shows, without comparing whole frames.
struct screen_region {
    const char *name;
    int x, y, width, height;
};
extern const screen_region screen_regions[];
extern const int screen_region_count;
// The region of that name; a name not in the list is a fault of the caller.
const screen_region &screen_region_named(const char *name);
