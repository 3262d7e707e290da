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
#include <string>
#include <vector>

// The whole file, in memory.
struct byte_view {
    const std::uint8_t *data;
    std::size_t size;
};

struct picture_size {
    std::uint32_t width;
    std::uint32_t height;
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
// otherwise a short reason; a picture outside its bounds gets one of these two.
extern const char picture_too_small[];
extern const char picture_too_large[];

// The size a picture's header gives; false when there is no whole header.
bool read_bmp_size(byte_view file, picture_size &size);
bool read_pcx_size(byte_view file, picture_size &size);

// A BMP that Allegro's load_bitmap reads whole, within `bounds`.
const char *find_bmp_fault(byte_view file, picture_bounds bounds);

// A PCX that Allegro's load_bitmap_font reads whole, within `bounds`, and in
// which it finds at least one glyph.
const char *find_pcx_font_fault(byte_view file, picture_bounds bounds);

// A WAV that Allegro's load_sample reads into one playable sample.
const char *find_wav_fault(byte_view file);

// Reads a whole regular file of at most `max_size` bytes into `bytes`.
// Returns an empty text, or for a missing, unreadable or oversized file, a
// directory or a device, what is wrong in words for the player.
std::string read_data_file(const char *path, std::size_t max_size, std::vector<std::uint8_t> &bytes);

// Reads the file at `path` and runs its check. Returns an empty text when it
// may be handed to the library's loader, otherwise what is wrong with it in
// words for the player: "the file is missing", "the file is damaged (...)",
// "the picture is 300 by 200 pixels; at least 500 by 200 are needed", ...
std::string find_sprite_sheet_file_fault(const char *path);
std::string find_font_file_fault(const char *path);
std::string find_sound_file_fault(const char *path);

bool sprite_sheet_file_passes(const char *path);
bool font_file_passes(const char *path);
bool sound_file_passes(const char *path);
