#include "icon.h"

#include <cstddef>

#include "image.h"
#include "tiles.h"

namespace {

constexpr int icon_pieces[2][2] = {{1, 2}, {3, 4}};

// Length shared by [a0, a1) and [b0, b1).
long overlap(long a0, long a1, long b0, long b1) {
    const long lo = a0 > b0 ? a0 : b0;
    const long hi = a1 < b1 ? a1 : b1;
    return hi > lo ? hi - lo : 0;
}

// Clamps before rounding, because converting a double outside the byte range is undefined.
std::uint8_t to_byte(double v) {
    if (v <= 0) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(v + 0.5);
}

// Area-weighted resampling of a tile to cell by cell pixels, smaller or
// larger than the tile. Positions are counted in 1/cell of a tile pixel so
// that every weight is a whole number.
rgba_image resample_tile(const rgba_image &tile, int cell) {
    rgba_image out(cell, cell);
    // The weights wx * wy of one output pixel add up to this area, so after the division they sum
    // to 1 and a flat colour keeps its value.
    const long area = static_cast<long>(tile_size) * tile_size;
    for (int oy = 0; oy < cell; ++oy) {
        for (int ox = 0; ox < cell; ++ox) {
            rgba_pixel sum;
            // With cell 32, output pixel 1 spans 100 to 200. The first tile pixel it touches is
            // 100 / 32 = 3, which spans 96 to 128 and so weighs 28; pixels 4, 5 and 6 add 32, 32
            // and 8, making 100.
            const long y0 = static_cast<long>(oy) * tile_size, y1 = y0 + tile_size;
            const long x0 = static_cast<long>(ox) * tile_size, x1 = x0 + tile_size;
            for (int sy = static_cast<int>(y0 / cell); sy < tile_size && sy * cell < y1; ++sy) {
                const long wy =
                    overlap(y0, y1, static_cast<long>(sy) * cell, static_cast<long>(sy + 1) * cell);
                for (int sx = static_cast<int>(x0 / cell); sx < tile_size && sx * cell < x1; ++sx) {
                    const long wx = overlap(x0, x1, static_cast<long>(sx) * cell,
                                            static_cast<long>(sx + 1) * cell);
                    const double w = static_cast<double>(wx * wy) / area;
                    const rgba_pixel &p = tile.at(sx, sy);
                    sum.r += p.r * w;
                    sum.g += p.g * w;
                    sum.b += p.b * w;
                    sum.a += p.a * w;
                }
            }
            out.at(ox, oy) = sum;
        }
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> render_icon_rgba(int size) {
    const int cell = size / 2;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col) {
            const rgba_image small = resample_tile(render_tile(icon_pieces[row][col]), cell);
            for (int y = 0; y < cell; ++y) {
                for (int x = 0; x < cell; ++x) {
                    const rgba_pixel &p = small.at(x, y);
                    std::uint8_t *out =
                        &rgba[(static_cast<std::size_t>(row * cell + y) * size + col * cell + x) *
                              4];
                    // A wholly transparent pixel has no colour to recover and would divide by
                    // zero; it keeps the zeros the buffer was filled with.
                    if (p.a > 0) {
                        out[0] = to_byte(p.r / p.a);
                        out[1] = to_byte(p.g / p.a);
                        out[2] = to_byte(p.b / p.a);
                    }
                    out[3] = to_byte(p.a * 255.0);
                }
            }
        }
    }
    return rgba;
}

std::vector<std::uint8_t> render_maskable_icon_rgba(int size) {
    // A square fits a circle of radius 0.4 * size when its side is at most
    // 0.566 * size; an even side keeps the tiles whole.
    const int inner = size * 9 / 16 / 2 * 2;
    const int offset = (size - inner) / 2;
    const std::vector<std::uint8_t> tiles = render_icon_rgba(inner);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        rgba[i] = 255;
    }
    for (int y = 0; y < inner; ++y) {
        for (int x = 0; x < inner; ++x) {
            const std::uint8_t *in = &tiles[(static_cast<std::size_t>(y) * inner + x) * 4];
            std::uint8_t *out =
                &rgba[(static_cast<std::size_t>(y + offset) * size + x + offset) * 4];
            // Over black: each colour weighed by its coverage.
            for (int channel = 0; channel < 3; ++channel) {
                out[channel] = to_byte(in[channel] * in[3] / 255.0);
            }
        }
    }
    return rgba;
}
