// The frames each scene should show, drawn from the layout as the tests know
// it: the one place the tests write where text lands. The unit tests hold
// these against what a scene's draw leaves in the buffer; the end-to-end
// tests against the real screen, through the expected_frame program.
#pragma once

#include <allegro.h>

// The layout, written here apart from the scenes' own numbers, so that a
// change on either side shows as a difference.
namespace expected_layout {

constexpr const char *intro_caption = "brendolt presents";
constexpr int intro_caption_centre_x = 160;
constexpr int intro_caption_y = 40;

constexpr const char *title_name = "kestrelle";
constexpr int title_name_right_x = 700;
constexpr int title_name_y = 40;
// Indexed by the choice, 0 START and 1 EXIT: the selected entry in capitals
// on a white box, the other in plain letters.
constexpr const char *menu_idle_text[] = {" Start ", " Exit "};
constexpr const char *menu_selected_text[] = {" START ", " EXIT "};
constexpr int menu_x = 310;
constexpr int menu_y[] = {420, 440};

constexpr const char *score_heading = "your final score was:";
constexpr int score_centre_x = 300;
constexpr int score_heading_y = 50;
constexpr int score_line_y = 70;

constexpr int popup_x = 100;
constexpr int popup_y = 100;
constexpr int builtin_glyph_size = 8;  // the library's own font is 8 by 8

}  // namespace expected_layout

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
