// Drawing the puzzle: the tiles of the board, then the pop-up text over them.
#include "puzzle/board.h"
#include "puzzle/messages.h"
#include "puzzle/popup.h"
#include "puzzle/wrapped_text.h"
#include "scenes/puzzle_scene.h"
#include "shell/game.h"

namespace {

constexpr int tile_size = 100;  // a tile on the sprite sheet, and a cell on screen
constexpr int sheet_columns = 5;
constexpr int popup_x = 100;
constexpr int popup_y = 100;
constexpr unsigned popup_width = 100;  // characters

void draw_tile(int piece, int row, int column) {
    const int source_x = (piece % sheet_columns) * tile_size;
    const int source_y = (piece / sheet_columns) * tile_size;
    masked_blit(sprite_sheet, buffer, source_x, source_y, column * tile_size, row * tile_size,
                tile_size, tile_size);
}

}  // namespace

void puzzle_scene::draw() {
    clear_to_color(buffer, color_black);
    // Start-up refuses to run without the sheet; never copy from a missing one.
    if (sprite_sheet != nullptr) {
        for (int column = 0; column < board_columns; ++column) {
            for (int row = 0; row < board_rows; ++row) {
                const int piece = board[row][column];
                if (piece >= 0) {
                    draw_tile(piece, row, column);
                }
            }
        }
    }
    if (message_shown) {
        draw_wrapped_text(messages[message_index], popup_x, popup_y, popup_width);
    }
}
