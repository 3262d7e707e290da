// Checks on the three data files, made on their bytes before Allegro's
// loaders see them.
//
// Allegro's BMP, PCX and WAV readers trust the header fields they read: a
// wrong size or offset makes them write outside the picture, allocate a
// wrapped-around size, spin for minutes, or return a font or sample that
// crashes later. The player can replace or damage these files, so each one
// is read here first and handed to the library only when the fields the
// loader relies on hold. A file that fails counts as a missing one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The whole file, in memory.
struct byte_view {
    const std::uint8_t *data;
    std::size_t size;
};

struct picture_bounds {
    std::uint32_t min_width;
    std::uint32_t min_height;
    std::uint32_t max_width;
    std::uint32_t max_height;
};

// The tiles are 100 by 100 in a grid of 5 by 2; more than a few thousand
// pixels a side is no sprite sheet, only a way to exhaust memory.
constexpr picture_bounds sprite_sheet_bounds{500, 200, 4096, 4096};
// The smallest glyph box is a corner of border colour around one pixel.
constexpr picture_bounds font_image_bounds{3, 3, 4096, 4096};

// A 4096 by 4096 picture at 32 bits fills 64 MiB; nothing larger is read.
constexpr std::size_t largest_data_file = 80u * 1024u * 1024u;

// Each check returns nullptr when the loader can read the file safely,
// otherwise a short reason.

// A BMP that Allegro's load_bitmap reads whole, within `bounds`.
const char *find_bmp_fault(byte_view file, picture_bounds bounds);

// A PCX that Allegro's load_bitmap_font reads whole, within `bounds`, and in
// which it finds at least one glyph.
const char *find_pcx_font_fault(byte_view file, picture_bounds bounds);

// A WAV that Allegro's load_sample reads into one playable sample.
const char *find_wav_fault(byte_view file);

// Reads a whole regular file of at most `max_size` bytes into `bytes`. False
// for a missing, unreadable or oversized file, a directory or a device.
bool read_data_file(const char *path, std::size_t max_size, std::vector<std::uint8_t> &bytes);

// Reads the file at `path` and runs its check: true when it may be handed to
// the library's loader.
bool sprite_sheet_file_passes(const char *path);
bool font_file_passes(const char *path);
bool sound_file_passes(const char *path);
