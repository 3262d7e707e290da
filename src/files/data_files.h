// The game's three data files, checked on their bytes before Allegro's
// loaders see them.
//
// Allegro's BMP, PCX and WAV readers trust the header fields they read: a
// wrong size or offset makes them write outside the picture, allocate a
// wrapped-around size, spin for minutes, or return a font or sample that
// crashes later. The player can replace or damage these files, so each one
// is read here first and handed to the library only when the fields the
// loader relies on hold. A file that fails counts as a missing one.
#pragma once

#include "files/picture_size.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The tiles are 100 by 100 in a grid of 5 by 2; more than a few thousand
// pixels a side is no sprite sheet, only a way to exhaust memory.
constexpr picture_bounds sprite_sheet_bounds{500, 200, 4096, 4096};
// The smallest glyph box is a corner of border colour around one pixel.
constexpr picture_bounds font_image_bounds{3, 3, 4096, 4096};

// A 4096 by 4096 picture at 32 bits fills 64 MiB; nothing larger is read.
constexpr std::size_t largest_data_file = 80u * 1024u * 1024u;

// Reads a whole regular file of at most `max_size` bytes into `bytes`.
// Returns an empty text, or for a missing, unreadable or oversized file, a
// folder or a device, what is wrong in words for the player.
std::string read_data_file(const char *path, std::size_t max_size,
                           std::vector<std::uint8_t> &bytes);

// Reads the file at `path` and runs its check. Returns an empty text when it
// may be handed to the library's loader, otherwise what is wrong with it in
// words for the player: "the file is missing", "the file is damaged (...)",
// "the picture is 300 by 200 pixels; at least 500 by 200 are needed", ...
std::string find_sprite_sheet_file_fault(const char *path);
std::string find_font_file_fault(const char *path);
std::string find_sound_file_fault(const char *path);

// Whether the file may be handed to the loader: its fault is empty.
bool sound_file_passes(const char *path);
