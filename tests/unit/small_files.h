// Small data files made in memory for the checks of each format: a good
// file of each kind, to damage case by case, and the table the cases go in.
#pragma once

#include "bmp_writer.h"
#include "byte_buffer.h"
#include "files/byte_reader.h"
#include "pcx_writer.h"
#include "wav_writer.h"

#include <cstdint>
#include <functional>

using bytes = byte_buffer;

inline byte_view view(const bytes &b) {
    return byte_view{b.data(), b.size()};
}

constexpr std::uint32_t bmp_width = 8;
constexpr std::uint32_t bmp_height = 4;

// The headers of a small Windows BMP; `palette` colours between header and
// pixels.
inline bytes small_bmp_headers(std::uint32_t bits, std::uint32_t compression,
                               std::uint32_t palette) {
    bytes b = bmp_headers({bmp_width, bmp_height, bits, compression, palette, 0});
    for (std::uint32_t i = 0; i < palette; ++i) {
        b[54 + 4 * i] = static_cast<std::uint8_t>(i * 40);  // blue ramp
    }
    return b;
}

inline bytes bmp_uncompressed(std::uint32_t bits) {
    bytes b = small_bmp_headers(bits, 0, bits <= 8 ? 1u << bits : 0);
    const std::size_t row = (bmp_width * bits + 31) / 32 * 4;
    for (std::size_t i = 0; i < row * bmp_height; ++i) {
        b.push_back(static_cast<std::uint8_t>(i % 7));
    }
    set_u32le(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

struct file_case {
    const char *name;
    bytes file;
    const char *fault;  // nullptr: the file passes
};

inline bytes changed(bytes b, const std::function<void(bytes &)> &change) {
    change(b);
    return b;
}

constexpr int glyph_size = 6;  // a 5 by 5 glyph and its border
constexpr int font_width = 2 * glyph_size + 1;
constexpr int font_height = glyph_size + 1;

// Two glyphs side by side in boxes of palette index 255, their pixels 1 on 0.
inline std::uint8_t font_pixel(int x, int y) {
    if (x % glyph_size == 0 || y % glyph_size == 0) {
        return 255;
    }
    return (x + y) % 2;
}

// Each byte as a run of one, so that no value is mistaken for a run count.
inline void put_pcx_byte(bytes &b, std::uint8_t value) {
    put_bytes(b, {0xc1, value});
}

inline bytes pcx_font_8bit() {
    const int bytes_per_line = font_width + 1;
    bytes b = pcx_header(font_width, font_height, 1, bytes_per_line);
    for (int y = 0; y < font_height; ++y) {
        for (int x = 0; x < bytes_per_line; ++x) {
            put_pcx_byte(b, x < font_width ? font_pixel(x, y) : 0);
        }
    }
    b.push_back(12);
    for (int i = 0; i < 768; ++i) {
        b.push_back(static_cast<std::uint8_t>(i / 3));
    }
    return b;
}

constexpr std::uint32_t wav_frames = 100;

inline bytes wav(std::uint32_t channels, std::uint32_t bits) {
    bytes b = riff_wave_header();
    add_riff_chunk(b, "fmt ", wav_format_body(1, channels, 22050, bits));
    add_riff_chunk(b, "data", bytes(wav_frames * channels * bits / 8, 0x80));
    return b;
}
