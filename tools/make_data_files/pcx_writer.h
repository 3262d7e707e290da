// PCX pictures (version 5, run-length encoded, 8 bits a plane): the header of
// any kind, and 8-bit paletted pictures with the 256-colour palette at the end.
#pragma once

#include <array>

#include "byte_buffer.h"
#include "image.h"

using palette256 = std::array<rgb8, 256>;

// The 128-byte header; the scanlines follow it.
byte_buffer pcx_header(int width, int height, int planes, int bytes_per_line);

byte_buffer encode_pcx8(const indexed_image &image, const palette256 &palette);

// One scanline in PCX run-length form: runs of up to 63 equal bytes, never
// crossing the end of the line.
void encode_pcx_scanline(byte_buffer &out, const std::uint8_t *line, int length);
