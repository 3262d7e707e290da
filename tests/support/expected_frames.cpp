/*
 * Draws reference frames from the layout constants, for comparison with what the scenes draw. The
 * scene functions clear the frame to black, then place text directly or through the centring and
 * boxing helpers. Widths are measured with the font passed in, so it has to be the font the
 * compared frame was drawn with. A separate table maps names to screen regions for checks that
 * look at part of a frame.
 */
#include "support/expected_frames.h"

#include "shell/game.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace expected_layout;

namespace {

void clear_to_black(BITMAP *frame) {
    clear_to_color(frame, makecol(0, 0, 0));
}

int white() {
    return makecol(255, 255, 255);
}

// Glyphs alone, horizontally centred on centre_x as the font measures the text.
void put_centred_text(BITMAP *frame, FONT *game_font, const char *text, int centre_x, int y) {
    // Half the measured width is taken off the centre: text 136 pixels wide centred on 160 starts
    // at 92.
    textout_ex(frame, game_font, text, centre_x - text_length(game_font, text) / 2, y, white(),
               transparent);
}

// Black glyphs on a white box exactly as wide and high as the text.
void put_boxed_text(BITMAP *frame, FONT *game_font, const char *text, int x, int y) {
    // rectfill includes both corners, hence the minus one: text 40 pixels wide at x 310 fills
    // columns 310 to 349.
    rectfill(frame, x, y, x + text_length(game_font, text) - 1, y + text_height(game_font) - 1,
             white());
    textout_ex(frame, game_font, text, x, y, makecol(0, 0, 0), transparent);
}

}  // namespace

void draw_expected_intro(BITMAP *frame, FONT *game_font) {
    clear_to_black(frame);
    put_centred_text(frame, game_font, intro_caption, intro_caption_centre_x, intro_caption_y);
}

void draw_expected_title(BITMAP *frame, FONT *game_font, int choice, title_shows shows) {
    clear_to_black(frame);
    if (shows == title_shows::nothing) {
        return;
    }
    textout_ex(frame, game_font, title_name,
               title_name_right_x - text_length(game_font, title_name), title_name_y, white(),
               transparent);
    // Choice 0 gives 1 and choice 1 gives 0; other values would index outside the two-entry menu
    // tables.
    const int other = 1 - choice;
    textout_ex(frame, game_font, menu_idle_text[other], menu_x, menu_y[other], white(),
               transparent);
    if (shows == title_shows::everything) {
        put_boxed_text(frame, game_font, menu_selected_text[choice], menu_x, menu_y[choice]);
    }
}

void draw_expected_score(BITMAP *frame, FONT *game_font, int score) {
    clear_to_black(frame);
    char line[32];
    std::snprintf(line, sizeof line, "score:%d", score);
    put_centred_text(frame, game_font, score_heading, score_centre_x, score_heading_y);
    put_centred_text(frame, game_font, line, score_centre_x, score_line_y);
}

void draw_expected_message_start(BITMAP *frame, const char *text) {
    clear_to_black(frame);
    // The extra zeroed element ends the string, since strncpy writes no terminator when the text
    // has 16 characters or more.
    char start[message_start_length + 1] = {};
    std::strncpy(start, text, message_start_length);
    // Drawn with the library's global font, not the game's, and on an opaque black background.
    textout_ex(frame, font, start, popup_x, popup_y, white(), makecol(0, 0, 0));
}

// Around the text with room to spare, so that a look at a region tells the
// scene without depending on each glyph.
const screen_region screen_regions[] = {
    {"intro_caption", 0, 30, 330, 60},
    {"title_name", title_name_right_x - 100, title_name_y, 100, 20},
    {"title_menu", 250, 410, 460, 60},
    {"below_menu", 0, 480, expected_layout::screen_width, expected_layout::screen_height - 480},
    {"top_rows", 0, 0, expected_layout::screen_width, 30},
    {"message_start", popup_x, popup_y, message_start_length *builtin_glyph_size,
     builtin_glyph_size},
};
// The header declares the array without a bound, so its size can only be taken here.
const int screen_region_count = sizeof screen_regions / sizeof screen_regions[0];

const screen_region &screen_region_named(const char *name) {
    for (const screen_region &region : screen_regions) {
        if (std::strcmp(region.name, name) == 0) {
            return region;
        }
    }
    std::fprintf(stderr, "no screen region named %s\n", name);
    std::abort();
}
