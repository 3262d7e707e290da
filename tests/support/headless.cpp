/*
 * Brings the library up with memory bitmaps in place of a display and fills the globals the game
 * draws with. start_headless has to succeed first: loading and smearing rely on the colour depth
 * and the bitmaps it sets up.
 */
#include "support/headless.h"

#include "support/layout.h"

#include <cerrno>
#include <cstdlib>

using expected_layout::sheet_columns;
using expected_layout::sheet_rows;
using expected_layout::tile_size;

namespace {

// Set by the load attempt, so both read false until load_data_files_headless has run.
bool sheet_from_file = false;
bool font_from_file = false;

// Numbered discs on the mask colour, so that masked copies skip about as many
// pixels as with the game's tiles.
BITMAP *make_stand_in_sheet() {
    BITMAP *sheet = create_bitmap(tile_size * sheet_columns, tile_size * sheet_rows);
    clear_to_color(sheet, makecol(255, 0, 255));
    // Piece 7 lands in column 2, row 1, so its tile starts at 200, 100 and its disc has red 180
    // and blue 95.
    for (int piece = 0; piece < sheet_columns * sheet_rows; ++piece) {
        const int left = (piece % sheet_columns) * tile_size;
        const int top = (piece / sheet_columns) * tile_size;
        const int centre = tile_size / 2;
        circlefill(sheet, left + centre, top + centre, centre - 4,
                   makecol(40 + 20 * piece, 120, 200 - 15 * piece));
        textprintf_centre_ex(sheet, font, left + centre, top + centre - 4, makecol(255, 255, 255),
                             -1, "%d", piece);
    }
    return sheet;
}

}  // namespace

bool start_headless() {
    if (install_allegro(SYSTEM_NONE, &errno, std::atexit) != 0) {
        return false;
    }
    // The depth comes first because create_bitmap and makecol both follow the current setting.
    set_color_depth(screen_color_depth);
    buffer = create_bitmap(screen_width, screen_height);
    screen = create_bitmap(screen_width, screen_height);
    color_black = makecol(0, 0, 0);
    color_white = makecol(255, 255, 255);
    return buffer != nullptr && screen != nullptr;
}

void load_data_files_headless() {
    if (sprite_sheet == nullptr) {
        sprite_sheet = load_bitmap("bmp/spritesheet.bmp", nullptr);
        sheet_from_file = sprite_sheet != nullptr;
        if (!sheet_from_file) {
            sprite_sheet = make_stand_in_sheet();
        }
    }
    if (game_font == nullptr) {
        game_font = load_bitmap_font("bmp/font.pcx", nullptr, nullptr);
        font_from_file = game_font != nullptr;
        if (!font_from_file) {
            // This aliases the library's own font; no new font is made.
            game_font = font;
        }
    }
}

bool real_sprite_sheet_loaded() {
    return sheet_from_file;
}

bool real_font_loaded() {
    return font_from_file;
}

void smear_buffers() {
    clear_to_color(buffer, makecol(12, 34, 56));
    clear_to_color(screen, makecol(12, 34, 56));
}
