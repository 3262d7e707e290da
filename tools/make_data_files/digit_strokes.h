// Centre lines of the large digits painted on the piece tiles.
//
// Each digit is a few polylines in a box 26 units wide and 48 high (y grows
// downwards); the tile painter strokes them with a round pen.
#pragma once

#include <vector>

struct point2 {
    double x, y;
};

using polyline = std::vector<point2>;

constexpr double digit_box_width = 26.0;
constexpr double digit_box_height = 48.0;

// The strokes of digit 0..9.
std::vector<polyline> digit_strokes(int digit);
