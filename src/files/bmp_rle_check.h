// The check on the run-length codes of an RLE4 or RLE8 BMP.
#pragma once

#include "files/byte_reader.h"
#include "files/picture_size.h"

// Allegro's RLE decoders write each run where the codes say, with no check
// against the picture's edges, and a "move" code can take them above the top
// row. Walks the codes from `pixels_at` the same way: nullptr when every
// write stays inside a picture of `size` and every read inside the file,
// otherwise a short reason.
const char *find_bmp_rle_fault(byte_view file, std::size_t pixels_at, picture_size size,
                               bool four_bit);
