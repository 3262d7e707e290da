// Pixel checks for text drawn with the built-in 8 by 8 font.
#pragma once

#include "shell/game.h"

#include <gtest/gtest.h>

#include <string>

constexpr int glyph_size = 8;

// Whether `line` (in the library's text encoding) stands at (x, y) of
// `bitmap` exactly as the font draws it, white glyphs on opaque black cells.
inline testing::AssertionResult text_drawn_at(BITMAP *bitmap, int x, int y,
                                              const std::string &line) {
    const int width = text_length(font, line.c_str());
    BITMAP *expected = create_bitmap(width, glyph_size);
    textout_ex(expected, font, line.c_str(), 0, 0, makecol(255, 255, 255), makecol(0, 0, 0));
    for (int row = 0; row < glyph_size; ++row) {
        for (int column = 0; column < width; ++column) {
            if (getpixel(bitmap, x + column, y + row) != getpixel(expected, column, row)) {
                destroy_bitmap(expected);
                return testing::AssertionFailure()
                       << "\"" << line << "\" differs at (" << x + column << ", " << y + row << ")";
            }
        }
    }
    destroy_bitmap(expected);
    return testing::AssertionSuccess();
}

// How many pixels of `bitmap` differ from `colour`.
inline int pixels_other_than(BITMAP *bitmap, int colour) {
    int count = 0;
    for (int y = 0; y < bitmap->h; ++y) {
        for (int x = 0; x < bitmap->w; ++x) {
            count += getpixel(bitmap, x, y) != colour ? 1 : 0;
        }
    }
    return count;
}
