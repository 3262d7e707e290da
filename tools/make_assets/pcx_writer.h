// 8-bit paletted PCX (version 5, run-length encoded, 256-colour palette at the end).
#pragma once

#include <array>

#include "byte_buffer.h"
#include "image.h"

using palette256 = std::array<rgb8, 256>;

byte_buffer encode_pcx8(const indexed_image &image, const palette256 &palette);

// One scanline in PCX run-length form: runs of up to 63 equal bytes, never
// crossing the end of the line.
void encode_pcx_scanline(byte_buffer &out, const std::uint8_t *line, int length);
