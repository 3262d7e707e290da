// Drawing the puzzle: the tiles of the board, then the pop-up text over them.
#include "puzzle/board.h"
#include "puzzle/messages.h"
#include "puzzle/popup.h"
#include "puzzle/wrapped_text.h"
#include "scenes/puzzle_scene.h"
#include "shell/game.h"

namespace {

constexpr int cell_size = 100;  // on screen and on the sprite sheet
constexpr int sheet_columns = 5;
constexpr int message_x = 100;
constexpr int message_y = 100;
constexpr unsigned message_width = 100;  // characters

void draw_tile(int piece, int row, int column) {
    const int source_x = (piece % sheet_columns) * cell_size;
    const int source_y = (piece / sheet_columns) * cell_size;
    masked_blit(sprite_sheet, buffer, source_x, source_y, column * cell_size, row * cell_size,
                cell_size, cell_size);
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
        draw_wrapped_text(messages[message_index], message_x, message_y, message_width);
    }
}
