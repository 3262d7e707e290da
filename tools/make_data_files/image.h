// In-memory pictures, while the data files are drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Colour with coverage. r, g, b are premultiplied by a and run 0..255;
// a runs 0..1. Premultiplied values composite straight onto black.
struct rgba_pixel {
    double r = 0, g = 0, b = 0, a = 0;
};

struct rgba_image {
    int width = 0;
    int height = 0;
    std::vector<rgba_pixel> pixels;  // row by row, top row first

    rgba_image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    rgba_pixel &at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const rgba_pixel &at(int x, int y) const {
        return pixels[static_cast<std::size_t>(y) * width + x];
    }
};

struct rgb8 {
    std::uint8_t r = 0, g = 0, b = 0;
};

struct rgb8_image {
    int width = 0;
    int height = 0;
    std::vector<rgb8> pixels;  // row by row, top row first

    rgb8_image(int w, int h) : width(w), height(h), pixels(static_cast<std::size_t>(w) * h) {}
    rgb8 &at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    const rgb8 &at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// One palette index per pixel.
struct indexed_image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // row by row, top row first

    indexed_image(int w, int h, std::uint8_t fill)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * h, fill) {}
    std::uint8_t &at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
    std::uint8_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
