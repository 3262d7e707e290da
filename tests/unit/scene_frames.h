// Holding a scene's frame against the one the tests expect
// (support/expected_frames.h): the frame and the comparison.
#pragma once

#include "shell/game.h"
#include "support/expected_frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>

struct bitmap_deleter {
    void operator()(BITMAP *bitmap) const { destroy_bitmap(bitmap); }
};
using owned_bitmap = std::unique_ptr<BITMAP, bitmap_deleter>;

// A frame of the screen's size, to draw an expected frame into.
inline owned_bitmap new_frame() {
    return owned_bitmap(create_bitmap(screen_width, screen_height));
}

// Whether two 32-bit frames of the screen's size hold the same pixels; names
// the first one that differs.
inline testing::AssertionResult same_frame(BITMAP *got, BITMAP *want) {
    const std::size_t row_bytes = static_cast<std::size_t>(screen_width) * sizeof(std::uint32_t);
    for (int y = 0; y < screen_height; ++y) {
        if (std::memcmp(got->line[y], want->line[y], row_bytes) == 0) {
            continue;
        }
        for (int x = 0; x < screen_width; ++x) {
            if (getpixel(got, x, y) != getpixel(want, x, y)) {
                return testing::AssertionFailure()
                       << "first difference at (" << x << ", " << y << "): drawn " << std::hex
                       << getpixel(got, x, y) << ", expected " << getpixel(want, x, y);
            }
        }
    }
    return testing::AssertionSuccess();
}

// How many pixels of a frame are not black: a frame built to compare against
// must hold some text, or the comparison shows nothing.
inline int lit_pixels(BITMAP *frame) {
    int count = 0;
    for (int y = 0; y < frame->h; ++y) {
        for (int x = 0; x < frame->w; ++x) {
            count += getpixel(frame, x, y) != makecol(0, 0, 0) ? 1 : 0;
        }
    }
    return count;
}
