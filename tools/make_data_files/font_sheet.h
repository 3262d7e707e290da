// The game font as a grid image that Allegro's bitmap-font loader reads.
//
// Glyph boxes sit in a grid of lines in colour index 255; inside a box,
// index 0 is paper and index 1 is ink. With a single ink index the loader
// makes a monochrome font, which draws in whatever colour the caller asks for.
#pragma once

#include <cstdint>
#include <vector>

#include "image.h"
#include "pcx_writer.h"

constexpr std::uint8_t font_paper_index = 0;
constexpr std::uint8_t font_ink_index = 1;
constexpr std::uint8_t font_grid_index = 255;

constexpr int font_scale = 2;       // each design pixel becomes 2 by 2
constexpr int font_top_margin = 1;  // blank row above the capitals
constexpr int font_gap = 2;         // blank columns after each glyph
constexpr int font_height = font_top_margin + 8 * font_scale;
constexpr int glyphs_per_grid_row = 16;

// Ink (1) or paper (0) per pixel of one glyph box, row by row; sets width.
std::vector<std::uint8_t> render_glyph_box(int ch, int &width);

indexed_image render_font_sheet();

palette256 font_palette();
