// Truecolour-with-alpha PNG. The image data is deflated in one block of the
// format's fixed codes, each run of bytes matched only against the pixel
// before it and the row above, so no compression library is needed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "byte_buffer.h"

// CRC-32 as PNG chunks use it (reflected, polynomial 0xEDB88320).
std::uint32_t crc32_of(const std::uint8_t *data, size_t length);

// Adler-32 as the zlib stream trailer uses it.
std::uint32_t adler32_of(const std::uint8_t *data, size_t length);

// rgba holds width * height * 4 bytes, top row first, not premultiplied.
byte_buffer encode_png_rgba(const std::uint8_t *rgba, int width, int height);
