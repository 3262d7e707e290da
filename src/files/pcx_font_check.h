// The check on a PCX font picture, made on its bytes before Allegro's
// load_bitmap_font reads it. It mirrors the way the loader decodes the file
// and the font importer looks for glyphs in it.
#pragma once

#include "files/byte_reader.h"
#include "files/picture_size.h"

// nullptr when load_bitmap_font reads the file whole, within `bounds`, and
// finds at least one glyph in it; otherwise a short reason.
const char *find_pcx_font_fault(byte_view file, picture_bounds bounds);

// The size the header gives; false when there is no whole header.
bool read_pcx_size(byte_view file, picture_size &size);
