#include "tiles.h"

#include <cstddef>

#include "det_math.h"
#include "digit_strokes.h"

// Ten colours far apart in hue or lightness; none is near black (the board)
// or near the mask colour.
const std::array<rgb8, piece_count> piece_colours = {{
    {214, 48, 49},    // 0 red
    {240, 128, 32},   // 1 orange
    {246, 206, 50},   // 2 yellow
    {88, 178, 64},    // 3 green
    {0, 150, 136},    // 4 teal
    {40, 156, 236},   // 5 sky blue
    {63, 81, 181},    // 6 indigo
    {142, 68, 173},   // 7 purple
    {236, 112, 160},  // 8 pink
    {150, 100, 60},   // 9 brown
}};

namespace {

constexpr double border = 5.0;  // mask colour around the square, in pixels
constexpr double corner_radius = 16.0;
constexpr double bevel_width = 6.0;
constexpr double pen_radius = 4.6;  // half the stroke width of the digits

struct colour {
    double r, g, b;
};

// Signed distance from (x, y) to the edge of the rounded square: negative inside.
double square_distance(double x, double y) {
    constexpr double centre = tile_size / 2.0;
    constexpr double inner_half = centre - border - corner_radius;
    double qx = (x > centre ? x - centre : centre - x) - inner_half;
    double qy = (y > centre ? y - centre : centre - y) - inner_half;
    const double ox = qx > 0 ? qx : 0;
    const double oy = qy > 0 ? qy : 0;
    const double outside = det_sqrt(ox * ox + oy * oy);
    const double larger = qx > qy ? qx : qy;
    const double inside = larger < 0 ? larger : 0;
    return outside + inside - corner_radius;
}

double segment_distance(point2 p, point2 a, point2 b) {
    const double abx = b.x - a.x, aby = b.y - a.y;
    const double apx = p.x - a.x, apy = p.y - a.y;
    const double len2 = abx * abx + aby * aby;
    double t = len2 > 0 ? (apx * abx + apy * aby) / len2 : 0.0;
    t = clamp01(t);
    const double dx = apx - abx * t, dy = apy - aby * t;
    return det_sqrt(dx * dx + dy * dy);
}

double strokes_distance(const std::vector<polyline> &strokes, point2 p) {
    double best = 1e9;
    for (const polyline &line : strokes) {
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const double d = segment_distance(p, line[i], line[i + 1]);
            if (d < best) best = d;
        }
    }
    return best;
}

// amount > 0 lightens towards white, amount < 0 darkens towards black.
colour shaded(colour c, double amount) {
    if (amount >= 0)
        return {c.r + (255 - c.r) * amount, c.g + (255 - c.g) * amount, c.b + (255 - c.b) * amount};
    const double keep = 1.0 + amount;
    return {c.r * keep, c.g * keep, c.b * keep};
}

colour mixed(colour under, colour over, double opacity) {
    return {under.r + (over.r - under.r) * opacity, under.g + (over.g - under.g) * opacity,
            under.b + (over.b - under.b) * opacity};
}

bool is_light(rgb8 c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b > 170.0;
}

std::uint8_t to_byte(double v) {
    if (v <= 0) return 0;
    if (v >= 255) return 255;
    return static_cast<std::uint8_t>(v + 0.5);
}

}  // namespace

rgba_image render_tile(int piece) {
    const rgb8 base8 = piece_colours[static_cast<std::size_t>(piece)];
    const colour base{static_cast<double>(base8.r), static_cast<double>(base8.g),
                      static_cast<double>(base8.b)};
    const bool light = is_light(base8);
    // Light tiles get a dark figure with a bright edge below it; dark tiles a
    // white figure with a drop shadow in a deep shade of their colour.
    const colour figure = light ? colour{46, 34, 20} : colour{255, 255, 255};
    const colour figure_shadow = light ? shaded(base, 0.55) : shaded(base, -0.62);
    const double shadow_dx = light ? 1.5 : 2.0;
    const double shadow_dy = light ? 1.5 : 2.5;

    const std::vector<polyline> strokes = digit_strokes(piece);
    const double digit_left = (tile_size - digit_box_width) / 2.0;
    const double digit_top = (tile_size - digit_box_height) / 2.0;

    rgba_image tile(tile_size, tile_size);
    for (int y = 0; y < tile_size; ++y) {
        for (int x = 0; x < tile_size; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double edge = square_distance(px, py);
            const double coverage = clamp01(0.5 - edge);
            if (coverage <= 0) continue;

            // Face: a little lighter at the top than at the bottom.
            const double height_share = (py - border) / (tile_size - 2 * border);
            colour c = shaded(base, 0.10 - 0.18 * height_share);

            // Bevel: lit from the top left, following the rounded outline.
            const double depth = -edge;
            const double band = clamp01(bevel_width + 0.5 - depth);
            if (band > 0) {
                constexpr double h = 0.5;
                const double nx = square_distance(px + h, py) - square_distance(px - h, py);
                const double ny = square_distance(px, py + h) - square_distance(px, py - h);
                const double n_len = det_sqrt(nx * nx + ny * ny);
                const double towards_light =
                    n_len > 0 ? -(nx + ny) / (n_len * 1.41421356237309505) : 0.0;
                const double strength = 0.42 - 0.14 * clamp01(depth / bevel_width);
                c = mixed(c, shaded(c, towards_light * strength), band);
            }

            const point2 in_digit{px - digit_left, py - digit_top};
            const point2 in_shadow{in_digit.x - shadow_dx, in_digit.y - shadow_dy};
            const double shadow_cover =
                clamp01(pen_radius + 0.5 - strokes_distance(strokes, in_shadow));
            c = mixed(c, figure_shadow, shadow_cover * 0.85);
            const double figure_cover =
                clamp01(pen_radius + 0.5 - strokes_distance(strokes, in_digit));
            c = mixed(c, figure, figure_cover);

            tile.at(x, y) = {c.r * coverage, c.g * coverage, c.b * coverage, coverage};
        }
    }
    return tile;
}

rgb8_image render_sprite_sheet() {
    rgb8_image sheet(sheet_columns * tile_size, sheet_rows * tile_size);
    for (int piece = 0; piece < piece_count; ++piece) {
        const rgba_image tile = render_tile(piece);
        const int left = (piece % sheet_columns) * tile_size;
        const int top = (piece / sheet_columns) * tile_size;
        for (int y = 0; y < tile_size; ++y) {
            for (int x = 0; x < tile_size; ++x) {
                const rgba_pixel &p = tile.at(x, y);
                rgb8 out = mask_colour;
                if (p.a >= 0.5) {
                    out = {to_byte(p.r), to_byte(p.g), to_byte(p.b)};
                    // Never let a drawn pixel turn into a see-through one.
                    if (out.r == mask_colour.r && out.g == mask_colour.g && out.b == mask_colour.b)
                        out.g = 1;
                }
                sheet.at(left + x, top + y) = out;
            }
        }
    }
    return sheet;
}
