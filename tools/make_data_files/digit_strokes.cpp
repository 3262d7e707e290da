/*
 * Draws each digit from straight segments and elliptic arcs cut into short chords. Since add_arc
 * appends to a line, one stroke can run from an arc into straight pieces or the other way round.
 * Nine is made from six, so a change to six() alters both digits.
 */
#include "digit_strokes.h"

#include "det_math.h"

namespace {

// Appends an elliptic arc; angles in degrees, 0 = right, 90 = down.
void add_arc(polyline &line, double cx, double cy, double rx, double ry, double from_deg,
             double to_deg) {
    constexpr double degrees_per_step = 6.0;
    const double span = to_deg - from_deg;
    // A full turn gives 61 steps and 62 points. The added step keeps each one under six degrees
    // and avoids a division by zero when the span is zero.
    int steps = static_cast<int>((span < 0 ? -span : span) / degrees_per_step) + 1;
    for (int i = 0; i <= steps; ++i) {
        const double a = (from_deg + span * i / steps) * pi / 180.0;
        line.push_back({cx + rx * det_cos(a), cy + ry * det_sin(a)});
    }
}

polyline arc(double cx, double cy, double rx, double ry, double from_deg, double to_deg) {
    polyline line;
    add_arc(line, cx, cy, rx, ry, from_deg, to_deg);
    return line;
}

std::vector<polyline> six() {
    polyline stem;
    // Runs backwards from near the top down to (0, 34), the leftmost point of the ring, so the two
    // strokes meet.
    add_arc(stem, 27.0, 34.0, 27.0, 34.0, 252.0, 180.0);
    return {arc(13.0, 34.0, 13.0, 14.0, 0.0, 360.0), stem};
}

}  // namespace

std::vector<polyline> digit_strokes(int digit) {
    switch (digit) {
    case 0:
        return {arc(13.0, 24.0, 13.0, 24.0, 0.0, 360.0)};
    case 1:
        return {{{5.0, 8.0}, {14.0, 0.0}, {14.0, 48.0}}, {{5.0, 48.0}, {23.0, 48.0}}};
    case 2: {
        polyline line;
        add_arc(line, 13.0, 12.5, 12.5, 12.5, 195.0, 380.0);
        line.push_back({0.0, 48.0});
        line.push_back({26.0, 48.0});
        return {line};
    }
    case 3: {
        // 450 degrees is the bottom of the arc, (13, 23), where the lower arc also starts; the
        // point added next draws the short middle bar.
        polyline top = arc(13.0, 11.5, 11.5, 11.5, 205.0, 450.0);
        top.push_back({7.0, 23.0});
        return {top, arc(13.0, 35.5, 13.0, 12.5, 270.0, 520.0)};
    }
    case 4:
        return {{{19.0, 48.0}, {19.0, 0.0}, {0.0, 33.0}, {26.0, 33.0}}};
    case 5: {
        polyline line{{24.0, 0.0}, {4.0, 0.0}, {2.0, 22.0}};
        add_arc(line, 12.5, 33.0, 13.5, 15.0, 225.0, 505.0);
        return {line};
    }
    case 6:
        return six();
    case 7:
        return {{{0.0, 0.0}, {26.0, 0.0}, {9.0, 48.0}}};
    case 8:
        return {arc(13.0, 11.0, 11.0, 11.0, 0.0, 360.0), arc(13.0, 35.0, 13.0, 13.0, 0.0, 360.0)};
    case 9: {
        // A six turned half a turn.
        std::vector<polyline> lines = six();
        // The half turn maps (x, y) to (26 - x, 48 - y), so the ring's centre moves from (13, 34)
        // to (13, 14).
        for (polyline &line : lines)
            for (point2 &p : line)
                p = {digit_box_width - p.x, digit_box_height - p.y};
        return lines;
    }
    default:
        // Any other number gives no strokes rather than an error.
        return {};
    }
}
