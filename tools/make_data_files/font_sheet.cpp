/*
 * Draws the glyph designs at double size and sets them out in a grid. render_glyph_box turns one
 * design into a smoothed box of palette indices. render_font_sheet goes through the glyphs twice,
 * first to find the widest grid row and then to copy the boxes in; it paints only the boxes, and
 * what lies between them forms the grid lines. font_palette gives the indices their colours.
 */
#include "font_sheet.h"

#include <cstring>

#include "glyphs.h"

namespace {

// Lets the scaler ask for neighbours beyond the edge without tests of its own. It keeps a pointer,
// so the design must outlive it.
struct design_grid {
    int width;
    const glyph_design *design;

    // Ink at (x, y) of the design; outside the design is paper.
    bool ink(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= glyph_rows) return false;
        return design->rows[y][x] == '#';
    }
};

}  // namespace

std::vector<std::uint8_t> render_glyph_box(int ch, int &width) {
    const glyph_design &design = glyph_for(ch);
    // The first row stands for all, as the rows of a design are equally wide.
    const design_grid grid{static_cast<int>(std::strlen(design.rows[0])), &design};
    width = grid.width * font_scale + font_gap;
    // The loops below never touch the top margin or the gap columns, which stay paper from here.
    std::vector<std::uint8_t> box(static_cast<std::size_t>(width) * font_height, font_paper_index);

    // Doubling with the Scale2x rule: a corner of a doubled pixel takes the
    // colour of its two outer neighbours when they agree and the other two do
    // not, so diagonal strokes come out smooth instead of stair-stepped.
    for (int y = 0; y < glyph_rows; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            const bool centre = grid.ink(x, y);
            const bool up = grid.ink(x, y - 1), down = grid.ink(x, y + 1);
            const bool left = grid.ink(x - 1, y), right = grid.ink(x + 1, y);
            // If left and up are ink and the centre, right and down are paper, the top left corner
            // turns to ink and the other three stay paper.
            const bool corners[2][2] = {
                {(left == up && left != down && up != right) ? up : centre,
                 (up == right && up != left && right != down) ? right : centre},
                {(down == left && down != right && left != up) ? left : centre,
                 (right == down && right != up && down != left) ? down : centre},
            };
            for (int cy = 0; cy < 2; ++cy) {
                for (int cx = 0; cx < 2; ++cx) {
                    const int px = x * font_scale + cx;
                    // The last design row, 7, ends at 1 + 14 + 1 = 16, the bottom row of the
                    // 17-pixel box.
                    const int py = font_top_margin + y * font_scale + cy;
                    box[static_cast<std::size_t>(py) * width + px] =
                        corners[cy][cx] ? font_ink_index : font_paper_index;
                }
            }
        }
    }
    return box;
}

indexed_image render_font_sheet() {
    // Rounds up: 95 glyphs need 6 rows, the last one holding 15.
    constexpr int grid_rows = (glyph_count + glyphs_per_grid_row - 1) / glyphs_per_grid_row;

    // Widest grid row decides the picture's width.
    int sheet_width = 0;
    for (int row = 0; row < grid_rows; ++row) {
        // Starts with the line at the left edge; each box then adds its width and the line on its
        // right.
        int row_width = 1;
        for (int i = row * glyphs_per_grid_row;
             i < glyph_count && i < (row + 1) * glyphs_per_grid_row; ++i) {
            int w = 0;
            // Only the width is wanted in this pass.
            render_glyph_box(first_glyph + i, w);
            row_width += w + 1;
        }
        if (row_width > sheet_width) sheet_width = row_width;
    }

    // Each grid row takes 17 pixels and the line above it, and one more line closes the sheet: 6 *
    // 18 + 1 = 109.
    indexed_image sheet(sheet_width, grid_rows * (font_height + 1) + 1, font_grid_index);
    for (int row = 0; row < grid_rows; ++row) {
        const int top = row * (font_height + 1);
        int left = 0;
        for (int i = row * glyphs_per_grid_row;
             i < glyph_count && i < (row + 1) * glyphs_per_grid_row; ++i) {
            int w = 0;
            const std::vector<std::uint8_t> box = render_glyph_box(first_glyph + i, w);
            for (int y = 0; y < font_height; ++y)
                for (int x = 0; x < w; ++x)
                    sheet.at(left + 1 + x, top + 1 + y) = box[static_cast<std::size_t>(y) * w + x];
            // Moves to the line right of this box, which the next box shares as its left border.
            left += w + 1;
        }
    }
    return sheet;
}

palette256 font_palette() {
    palette256 palette{};
    palette[font_paper_index] = {0, 0, 0};
    palette[font_ink_index] = {255, 255, 255};
    palette[font_grid_index] = {255, 255, 0};
    return palette;
}
