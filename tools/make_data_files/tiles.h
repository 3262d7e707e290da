// The ten piece tiles of the sprite sheet.
//
// A tile is 100 by 100 pixels: a bevelled rounded square in the piece's own
// colour with its number in large figures, surrounded by the mask colour so
// the black board shows through around it.
#pragma once

#include <array>

#include "image.h"

constexpr int tile_size = 100;
constexpr int piece_count = 10;
constexpr int sheet_columns = 5;
constexpr int sheet_rows = 2;

constexpr rgb8 mask_colour{255, 0, 255};

extern const std::array<rgb8, piece_count> piece_colours;

// The tile of one piece, with coverage in alpha (0 outside the rounded square).
rgba_image render_tile(int piece);

// All ten tiles on one 500 by 200 sheet, piece n at ((n % 5) * 100, (n / 5) * 100).
// Pixels less than half covered become the mask colour; the others are the
// tile composited onto black, the colour of the board behind it.
rgb8_image render_sprite_sheet();
