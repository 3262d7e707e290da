// Windows bitmaps: the headers of any kind, and uncompressed 24-bit pictures.
#pragma once

#include <cstdint>

#include "byte_buffer.h"
#include "image.h"

struct bmp_fields {
    std::uint32_t width, height;  // a positive height stores the rows bottom-up
    std::uint32_t bits, compression;
    std::uint32_t palette_colours;  // entries of 4 bytes after the headers
    std::uint32_t pixel_bytes;      // what the caller appends after the palette
};

// The file header and the 40-byte information header, then the palette,
// zeroed for the caller to fill: the start of any BMP, sound or damaged.
byte_buffer bmp_headers(const bmp_fields &fields);

// Uncompressed 24-bit, stored bottom-up.
byte_buffer encode_bmp24(const rgb8_image &image);
