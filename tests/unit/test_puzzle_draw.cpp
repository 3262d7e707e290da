// Drawing the puzzle board into the back buffer, with a made-up sprite sheet
// whose every tile can be told apart pixel by pixel.
#include "support/headless.h"
#include "puzzle/board.h"
#include "puzzle/messages.h"
#include "puzzle/popup.h"
#include "scenes/puzzle_scene.h"
#include "support/expected_frames.h"
#include "text_pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using expected_layout::sheet_columns;
using expected_layout::sheet_rows;
using expected_layout::tile_size;

// Each tile has its own fill, its own top-left and bottom-right pixel (to
// catch a tile copied from a shifted source) and a square of mask colour.
int tile_fill(int piece) {
    return makecol(30 + 20 * piece, 200 - 15 * piece, 90);
}
int tile_top_left(int piece) {
    return makecol(255, 255, piece);
}
int tile_bottom_right(int piece) {
    return makecol(piece, 255, 255);
}
constexpr int mask_from = 40;
constexpr int mask_to = 59;

BITMAP *make_sprite_sheet() {
    BITMAP *sheet = create_bitmap(sheet_columns * tile_size, sheet_rows * tile_size);
    for (int piece = 0; piece < piece_count; ++piece) {
        const int x = (piece % sheet_columns) * tile_size;
        const int y = (piece / sheet_columns) * tile_size;
        rectfill(sheet, x, y, x + tile_size - 1, y + tile_size - 1, tile_fill(piece));
        putpixel(sheet, x, y, tile_top_left(piece));
        putpixel(sheet, x + tile_size - 1, y + tile_size - 1, tile_bottom_right(piece));
        rectfill(sheet, x + mask_from, y + mask_from, x + mask_to, y + mask_to,
                 makecol(255, 0, 255));
    }
    return sheet;
}

class puzzle_draw : public testing::Test {
protected:
    void SetUp() override {
        saved_sheet = sprite_sheet;
        std::memcpy(saved_board, board, sizeof board);
        saved_shown = message_shown;
        saved_index = message_index;
        test_sheet = make_sprite_sheet();
        sprite_sheet = test_sheet;
        clear_board(board);
        message_shown = false;
        smear_buffers();
    }
    void TearDown() override {
        sprite_sheet = saved_sheet;
        std::memcpy(board, saved_board, sizeof board);
        message_shown = saved_shown;
        message_index = saved_index;
        destroy_bitmap(test_sheet);
    }

    // Whether the tile of `piece` stands whole in the cell (row, column).
    static testing::AssertionResult tile_at(int piece, int row, int column) {
        const int x = column * tile_size;
        const int y = row * tile_size;
        const struct {
            int dx, dy, colour;
        } probes[] = {
            {0, 0, tile_top_left(piece)},
            {tile_size - 1, tile_size - 1, tile_bottom_right(piece)},
            {1, 1, tile_fill(piece)},
            {tile_size - 1, 0, tile_fill(piece)},
            {0, tile_size - 1, tile_fill(piece)},
            {mask_from, mask_from, color_black},
            {mask_to, mask_to, color_black},
        };
        for (const auto &probe : probes) {
            if (getpixel(buffer, x + probe.dx, y + probe.dy) != probe.colour) {
                return testing::AssertionFailure()
                       << "piece " << piece << " in row " << row << ", column " << column
                       << ": pixel (" << x + probe.dx << ", " << y + probe.dy << ")";
            }
        }
        return testing::AssertionSuccess();
    }

    static bool rectangle_is(int left, int top, int right, int bottom, int colour) {
        for (int y = top; y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                if (getpixel(buffer, x, y) != colour) {
                    return false;
                }
            }
        }
        return true;
    }

    BITMAP *saved_sheet = nullptr;
    board_grid saved_board;
    bool saved_shown = false;
    int saved_index = 0;
    BITMAP *test_sheet = nullptr;
};

// Every cell filled: each tile comes from its place on the sheet (pieces 0 to
// 4 in the top row, 5 to 9 below) and lands on its cell; the last cell ends at
// (999, 699) and the strips right of and below the board stay black.
TEST_F(puzzle_draw, every_cell_shows_its_tile_and_the_strips_stay_black) {
    for (int row = 0; row < board_rows; ++row) {
        for (int column = 0; column < board_columns; ++column) {
            board[row][column] = (row + 3 * column) % piece_count;
        }
    }
    board[6][9] = 9;
    puzzle_scene::draw();

    for (int row = 0; row < board_rows; ++row) {
        for (int column = 0; column < board_columns; ++column) {
            EXPECT_TRUE(tile_at(board[row][column], row, column));
        }
    }
    EXPECT_EQ(getpixel(buffer, 900, 600), tile_top_left(9));
    EXPECT_EQ(getpixel(buffer, 999, 699), tile_bottom_right(9));
    using expected_layout::screen_height, expected_layout::screen_width;
    EXPECT_TRUE(rectangle_is(1000, 0, screen_width - 1, screen_height - 1, color_black))
        << "strip right of the board";
    EXPECT_TRUE(rectangle_is(0, 700, screen_width - 1, screen_height - 1, color_black))
        << "strip below the board";
}

// Empty cells are background, and each frame starts from a full clear: the
// cell that a piece left shows nothing of it.
TEST_F(puzzle_draw, empty_cells_and_left_cells_are_black) {
    board[2][3] = 0;
    board[0][4] = 4;
    board[5][0] = 5;
    puzzle_scene::draw();
    EXPECT_TRUE(tile_at(0, 2, 3));
    EXPECT_TRUE(tile_at(4, 0, 4));
    EXPECT_TRUE(tile_at(5, 5, 0));

    board[2][3] = empty_cell;
    board[2][4] = 0;
    puzzle_scene::draw();
    EXPECT_TRUE(tile_at(0, 2, 4));
    EXPECT_TRUE(rectangle_is(300, 200, 399, 299, color_black));
    EXPECT_EQ(pixels_other_than(buffer, color_black), 3 * (tile_size * tile_size - 20 * 20));

    clear_board(board);
    smear_buffers();
    puzzle_scene::draw();
    EXPECT_EQ(pixels_other_than(buffer, color_black), 0);
}

TEST_F(puzzle_draw, missing_sprite_sheet_draws_a_black_frame) {
    board[0][0] = 0;
    board[6][9] = 9;
    sprite_sheet = nullptr;
    puzzle_scene::draw();
    EXPECT_EQ(pixels_other_than(buffer, color_black), 0);
}

// The pop-up text starts at (100, 100) over the tiles: opaque black cells with
// white glyphs, 10 pixels a line, and the tiles show through the 2-pixel gaps
// and beyond the end of each line.
TEST_F(puzzle_draw, popup_text_lies_over_the_tiles) {
    using expected_layout::popup_x, expected_layout::popup_y;
    for (int column = 0; column < board_columns; ++column) {
        board[1][column] = column;
    }
    message_index = 9;
    message_shown = true;
    puzzle_scene::draw();

    const std::string text = messages[9];
    const std::string lines[] = {text.substr(0, 98), text.substr(99, 94), text.substr(194) + " "};
    for (int k = 0; k < 3; ++k) {
        const int line_top = popup_y + 10 * k;
        EXPECT_TRUE(text_drawn_at(buffer, popup_x, line_top, lines[k]));
        const int line_end = popup_x + static_cast<int>(lines[k].size()) * glyph_size;
        for (int x = popup_x; x < 1000; ++x) {
            const int tile = tile_fill(board[1][x / tile_size]);
            for (int y = line_top + glyph_size; y < line_top + 10; ++y) {
                ASSERT_EQ(getpixel(buffer, x, y), tile) << "gap pixel (" << x << ", " << y << ")";
            }
            if (x >= line_end && x % tile_size != tile_size - 1) {
                ASSERT_EQ(getpixel(buffer, x, line_top + 1), tile)
                    << "past line " << k << " at x " << x;
            }
        }
    }
    EXPECT_EQ(getpixel(buffer, popup_x - 1, popup_y), tile_fill(0)) << "text starts left of x 100";
    EXPECT_TRUE(tile_at(0, 1, 0));
}

}  // namespace
