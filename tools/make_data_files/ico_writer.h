// Windows icon file (.ico): one picture at several sizes, which the Windows
// build puts into kestrelle.exe. Sizes below 256 are stored as 32-bit
// bitmaps with their transparency mask, which every Windows reads; 256 as a
// PNG, as Windows expects at that size.
#pragma once

#include <cstdint>
#include <vector>

#include "byte_buffer.h"

struct ico_picture {
    int size;                        // width and height, 1 to 256
    std::vector<std::uint8_t> rgba;  // size * size * 4 bytes, top row first
};

byte_buffer encode_ico(const std::vector<ico_picture> &pictures);
