// Where the font importer finds glyphs in a font picture: boxes of the
// border colour, palette index 255 in an 8-bit picture and yellow
// (255, 255, 0) in a 24-bit one.
#pragma once

#include "files/picture_size.h"

#include <cstdint>
#include <vector>

// How a PCX picture stores its pixels: each scan line holds `planes` runs of
// `bytes_per_line` bytes, one per colour part (one plane: palette indices).
struct glyph_picture {
    picture_size size;
    std::uint32_t planes;
    std::uint32_t bytes_per_line;
};

// Per pixel, which colour parts match the border colour.
struct border_map {
    glyph_picture picture;
    std::vector<std::uint8_t> parts;
};

// A map of no border pixels yet.
border_map make_border_map(const glyph_picture &picture);

// Notes byte `value` at byte `x` of scan line `y`; padding is ignored.
void mark_border(border_map &border, std::uint32_t x, std::uint32_t y, std::uint32_t value);

// A glyph starts where a border pixel has border pixels to its right and
// below it and none diagonally below-right.
bool has_glyph(const border_map &border);
