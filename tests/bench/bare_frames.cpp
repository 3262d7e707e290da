// The library calls of each frame, written out flat: what drawing the frame
// costs with no game code around it.
#include "frame_cases.h"

#include "shell/game.h"
#include "support/expected_frames.h"

namespace layout = expected_layout;

void intro_case::bare() {
    clear_to_color(buffer, color_black);
    // A background of -1 draws the letters alone, so the black just cleared stays visible around
    // them.
    textout_centre_ex(buffer, game_font, layout::intro_caption, layout::intro_caption_centre_x,
                      layout::intro_caption_y, color_white, -1);
    blit(buffer, screen, 0, 0, 0, 0, screen_width, screen_height);
}

namespace {

// The title's name and EXIT unselected; START on its white box unless it has
// blinked out.
void draw_bare_title(bool start_shown) {
    clear_to_color(buffer, color_black);
    // makecol is a library call too, so it is made here instead of reading color_white. Leaving it
    // out would make the replay cheaper without changing a pixel.
    const int white = makecol(255, 255, 255);
    textout_right_ex(buffer, game_font, layout::title_name, layout::title_name_right_x,
                     layout::title_name_y, white, -1);
    if (start_shown) {
        // Black text on an opaque white background, which paints the box. When this call is
        // skipped, the cleared black is all that remains there.
        textout_ex(buffer, game_font, layout::menu_selected_text[0], layout::menu_x,
                   layout::menu_y[0], color_black, white);
    }
    textout_ex(buffer, game_font, layout::menu_idle_text[1], layout::menu_x, layout::menu_y[1],
               white, -1);
    blit(buffer, screen, 0, 0, 0, 0, screen_width, screen_height);
}

// The board both puzzle cases show, tile by tile as the scene's draw blits it.
void draw_bare_board() {
    // The first pair of numbers is the tile's corner in the sheet, the second its place in the
    // buffer: this one goes from (200, 0) to (0, 200). The ten calls use ten different 100x100
    // cells, one for each column from x = 0 to x = 900, and masked pixels leave the buffer as it
    // was.
    masked_blit(sprite_sheet, buffer, 200, 0, 0, 200, 100, 100);
    masked_blit(sprite_sheet, buffer, 300, 100, 100, 600, 100, 100);
    masked_blit(sprite_sheet, buffer, 0, 100, 200, 400, 100, 100);
    masked_blit(sprite_sheet, buffer, 0, 0, 300, 0, 100, 100);
    masked_blit(sprite_sheet, buffer, 200, 100, 400, 500, 100, 100);
    masked_blit(sprite_sheet, buffer, 300, 0, 500, 200, 100, 100);
    masked_blit(sprite_sheet, buffer, 100, 100, 600, 400, 100, 100);
    masked_blit(sprite_sheet, buffer, 100, 0, 700, 100, 100, 100);
    masked_blit(sprite_sheet, buffer, 400, 100, 800, 600, 100, 100);
    masked_blit(sprite_sheet, buffer, 400, 0, 900, 300, 100, 100);
}

}  // namespace

void title_idle_case::bare() {
    draw_bare_title(true);
}

void title_blink_case::bare() {
    draw_bare_title(false);
}

void puzzle_case::bare() {
    clear_to_color(buffer, color_black);
    // The tiles must come before the text, whose opaque black background covers what lies under
    // it.
    draw_bare_board();
    blit(buffer, screen, 0, 0, 0, 0, screen_width, screen_height);
}

void puzzle_text9_case::bare() {
    clear_to_color(buffer, color_black);
    draw_bare_board();
    const int white = makecol(255, 255, 255);
    const int black = makecol(0, 0, 0);
    // This is the library's global font, not game_font. The text is already broken into lines,
    // drawn at popup_y, popup_y + 10 and popup_y + 20, so no line breaking is counted in the
    // replay.
    textout_ex(buffer, font,
               "Duis autem vel eum iriure dolor in hendrerit in vulputate velit esse molestie "
               "consequat, vel illum",
               layout::popup_x, layout::popup_y, white, black);
    textout_ex(buffer, font,
               "dolore eu feugiat nulla facilisis at vero eros et accumsan et iusto odio dignissim "
               "qui blandit",
               layout::popup_x, layout::popup_y + 10, white, black);
    // The space at the end counts: with an opaque background it paints one more black cell.
    textout_ex(buffer, font,
               "praesent luptatum zzril delenit augue duis dolore te feugait nulla facilisi. ",
               layout::popup_x, layout::popup_y + 20, white, black);
    blit(buffer, screen, 0, 0, 0, 0, screen_width, screen_height);
}

void score_case::bare() {
    clear_to_color(buffer, color_black);
    textout_centre_ex(buffer, game_font, layout::score_heading, layout::score_centre_x,
                      layout::score_heading_y, color_white, -1);
    // The text is fixed, so the pixels match only while the prepared scene shows a score of 0.
    textout_centre_ex(buffer, game_font, "score:0", layout::score_centre_x, layout::score_line_y,
                      color_white, -1);
    blit(buffer, screen, 0, 0, 0, 0, screen_width, screen_height);
}
