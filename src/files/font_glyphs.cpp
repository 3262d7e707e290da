/*
 * Collects, byte by byte, which pixels have the border colour, then searches the finished map for
 * the corner of a glyph box. The map is made empty from the layout, filled by one call per decoded
 * byte, and searched only after the last line, since a 24-bit pixel is complete only once its
 * three planes have been seen.
 */
#include "files/font_glyphs.h"

namespace {

constexpr std::uint8_t border_red = 1;
constexpr std::uint8_t border_green = 2;
constexpr std::uint8_t border_blue = 4;
constexpr std::uint8_t border_all = border_red | border_green | border_blue;
constexpr std::uint32_t full = 255;

// Which parts of the border colour byte `value` of colour plane `plane` of
// a 24-bit picture matches.
std::uint8_t border_part(std::uint32_t plane, std::uint32_t value) {
    if (plane == 0 && value == full) {
        return border_red;
    }
    if (plane == 1 && value == full) {
        return border_green;
    }
    if (plane == 2 && value == 0) {
        return border_blue;
    }
    return 0;
}

bool is_border(const border_map &border, std::uint32_t x, std::uint32_t y) {
    const picture_size size = border.picture.size;
    // A place outside the picture counts as no border, so the search can ask for x + 1 and y + 1
    // at the edges.
    return x < size.width && y < size.height &&
           border.parts[static_cast<std::size_t>(y) * size.width + x] == border_all;
}

}  // namespace

border_map make_border_map(const glyph_picture &picture) {
    return {picture, std::vector<std::uint8_t>(
                         static_cast<std::size_t>(picture.size.width) * picture.size.height, 0)};
}

void mark_border(border_map &border, std::uint32_t x, std::uint32_t y, std::uint32_t value) {
    const glyph_picture &picture = border.picture;
    // With 6 bytes per line and a width of 5, byte 13 is plane 2, column 1, while byte 11 is
    // column 5, which is padding. The division needs bytes_per_line above 0, and y must be below
    // the height.
    const std::uint32_t plane = x / picture.bytes_per_line;
    const std::uint32_t column = x % picture.bytes_per_line;
    if (plane >= picture.planes || column >= picture.size.width) {
        return;
    }
    std::uint8_t &pixel = border.parts[static_cast<std::size_t>(y) * picture.size.width + column];
    if (picture.planes == 1) {
        pixel = value == full ? border_all : 0;  // a palette index
    } else {
        // Planes add their bits to the same pixel: 255, 255, 0 gives 1 + 2 + 4 = 7, which is
        // border_all.
        pixel |= border_part(plane, value);
    }
}

bool has_glyph(const border_map &border) {
    const picture_size size = border.picture.size;
    for (std::uint32_t y = 0; y < size.height; ++y) {
        for (std::uint32_t x = 0; x < size.width; ++x) {
            if (is_border(border, x, y) && is_border(border, x + 1, y) &&
                is_border(border, x, y + 1) && !is_border(border, x + 1, y + 1)) {
                return true;
            }
        }
    }
    return false;
}
