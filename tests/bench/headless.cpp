/*
 * Starts the graphics library, then fills the shared sprite sheet and font, falling back to a
 * drawn sheet and the library's built-in font when a file does not load. Two flags record which
 * source was used, and they mean something only after start_headless has got past the library
 * start. Both paths are relative, so the working directory decides whether the files are found.
 */
#include "headless.h"

#include "shell/game.h"
#include "support/headless_start.h"

namespace {

constexpr char sprite_sheet_path[] = "bmp/spritesheet.bmp";
constexpr char font_path[] = "bmp/font.pcx";
constexpr int tile_size = 100;
constexpr int sheet_columns = 5;
constexpr int sheet_rows = 2;

bool sheet_from_file = false;
bool font_from_file = false;

// Without the game's sheet: tiles of the same size, a coloured disc with its
// number on the mask colour, so the masked copies skip about as many pixels.
BITMAP *make_stand_in_sheet() {
    BITMAP *sheet = create_bitmap(tile_size * sheet_columns, tile_size * sheet_rows);
    clear_to_color(sheet, makecol(255, 0, 255));
    for (int piece = 0; piece < sheet_columns * sheet_rows; ++piece) {
        const int left = (piece % sheet_columns) * tile_size;
        const int top = (piece / sheet_columns) * tile_size;
        const int centre = tile_size / 2;
        // Piece 7 has its tile at left 200, top 100, so its disc is centred on 250, 150 with
        // radius 46 and colour 180, 120, 95.
        circlefill(sheet, left + centre, top + centre, centre - 4,
                   makecol(40 + 20 * piece, 120, 200 - 15 * piece));
        textprintf_centre_ex(sheet, font, left + centre, top + centre - 4, makecol(255, 255, 255),
                             -1, "%d", piece);
    }
    return sheet;
}

}  // namespace

bool start_headless() {
    if (!start_library_headless()) {
        return false;
    }
    sprite_sheet = load_bitmap(sprite_sheet_path, nullptr);
    sheet_from_file = sprite_sheet != nullptr;
    if (!sheet_from_file) {
        sprite_sheet = make_stand_in_sheet();
    }
    game_font = load_bitmap_font(font_path, nullptr, nullptr);
    font_from_file = game_font != nullptr;
    if (!font_from_file) {
        game_font = font;
    }
    return sprite_sheet != nullptr;
}

bool real_sprite_sheet_loaded() {
    return sheet_from_file;
}

bool real_font_loaded() {
    return font_from_file;
}
