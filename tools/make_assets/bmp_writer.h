// Uncompressed 24-bit Windows bitmap, stored bottom-up.
#pragma once

#include "byte_buffer.h"
#include "image.h"

byte_buffer encode_bmp24(const rgb8_image &image);
