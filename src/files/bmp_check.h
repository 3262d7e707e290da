// The check on a BMP picture, made on its bytes before Allegro's load_bitmap
// reads it. It mirrors the way the loader walks the file, so a file that
// passes is one the loader takes in whole and without a fault.
#pragma once

#include "files/byte_reader.h"
#include "files/picture_size.h"

// nullptr when load_bitmap reads the file whole, within `bounds`; otherwise
// a short reason.
const char *find_bmp_fault(byte_view file, picture_bounds bounds);

// The size the headers give; false when they are not whole.
bool read_bmp_size(byte_view file, picture_size &size);
