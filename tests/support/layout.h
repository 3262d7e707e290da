// The screen and where the scenes put things on it, as the tests know them:
// written here apart from the game's own numbers, so that a change on either
// side shows as a difference. The harness reads the numbers of the screen
// and of the tiles from this file too (harness/layout.py), so each of those
// stays on one line of its own: `constexpr int name = number;`.
#pragma once

namespace expected_layout {

constexpr int screen_width = 1024;
constexpr int screen_height = 768;

// A piece's tile on the sprite sheet, and a cell of the board on screen.
constexpr int tile_size = 100;
// The sheet: pieces 0 to 4 along the top row, 5 to 9 below.
constexpr int sheet_columns = 5;
constexpr int sheet_rows = 2;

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
constexpr unsigned popup_width = 100;  // in characters
constexpr int builtin_glyph_size = 8;  // the library's own font is 8 by 8

}  // namespace expected_layout
