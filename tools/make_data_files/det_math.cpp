/*
 * Sine folds its argument to a quarter turn either side of zero and sums a fixed number of series
 * terms; cosine is the same curve shifted by a quarter turn. The square root and the note ratio
 * are plain loops.
 */
#include "det_math.h"

double det_sin(double x) {
    // Reduce to [-pi, pi] by whole turns.
    const double turn = 2.0 * pi;
    // The cast cuts towards zero, so less than one turn is left on either side and a single
    // correction below is enough.
    const long whole_turns = static_cast<long>(x / turn);
    x -= static_cast<double>(whole_turns) * turn;
    if (x > pi) x -= turn;
    if (x < -pi) x += turn;
    // Fold to [-pi/2, pi/2], where the series converges fast.
    if (x > pi / 2) x = pi - x;
    if (x < -pi / 2) x = -pi - x;
    const double x2 = x * x;
    double term = x;
    double sum = x;
    for (int n = 1; n <= 11; ++n) {
        // Each term comes from the one before: -x^3/6, then x^5/120.
        term *= -x2 / static_cast<double>((2 * n) * (2 * n + 1));
        sum += term;
    }
    return sum;
}

double det_cos(double x) {
    return det_sin(x + pi / 2);
}

double det_sqrt(double x) {
    // Also keeps zero away from the division below.
    if (x <= 0.0) return 0.0;
    double r = x > 1.0 ? x : 1.0;
    for (int i = 0; i < 64; ++i) {
        const double next = 0.5 * (r + x / r);
        // Stops once the value settles; the loop limit covers values that never quite do.
        if (next == r) break;
        r = next;
    }
    return r;
}

double semitone_ratio(int semitones) {
    // 2^(1/12) to double precision, raised by repeated multiplication.
    constexpr double step = 1.05946309435929526456;
    double r = 1.0;
    if (semitones >= 0) {
        for (int i = 0; i < semitones; ++i)
            r *= step;
    } else {
        for (int i = 0; i < -semitones; ++i)
            r /= step;
    }
    return r;
}

double clamp01(double v) {
    return v < 0.0 ? 0.0 : (v > 1.0 ? 1.0 : v);
}
