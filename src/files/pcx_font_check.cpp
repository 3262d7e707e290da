#include "files/pcx_font_check.h"

#include "files/font_glyphs.h"

#include <cstring>

namespace {

constexpr std::size_t pcx_header_size = 128;
constexpr std::uint8_t pcx_manufacturer = 10;
constexpr std::uint8_t pcx_run_length_encoding = 1;
constexpr std::uint8_t pcx_bits_per_plane = 8;
constexpr std::uint8_t pcx_run_marker = 0xc0;
constexpr std::uint8_t pcx_palette_marker = 12;
constexpr std::size_t pcx_palette_size = 768;
// A scan line may carry a few bytes of padding beyond the picture's width.
constexpr std::uint32_t pcx_most_line_padding = 3;

const char *find_header_fault(byte_view file) {
    if (file.size < pcx_header_size) {
        return "too short for a PCX header";
    }
    if (file.data[0] != pcx_manufacturer || file.data[2] != pcx_run_length_encoding) {
        return "not a PCX file";
    }
    // The loader takes xmax - xmin + 1 as it comes: negative sizes whose
    // product is positive make a picture of negative width.
    if (u16_at(file, 8) < u16_at(file, 4) || u16_at(file, 10) < u16_at(file, 6)) {
        return "negative picture size";
    }
    return nullptr;
}

// Of a file whose header is whole.
glyph_picture read_layout(byte_view file) {
    return {{u16_at(file, 8) - u16_at(file, 4) + 1, u16_at(file, 10) - u16_at(file, 6) + 1},
            file.data[65],
            u16_at(file, 66)};
}

const char *find_layout_fault(byte_view file, const glyph_picture &layout, picture_bounds bounds) {
    if (file.data[3] != pcx_bits_per_plane) {
        return "unsupported bits per pixel";
    }
    // 65536 a side wraps the loader's allocation to almost nothing.
    if (const char *fault = find_size_fault(layout.size, bounds)) {
        return fault;
    }
    if (layout.planes != 1 && layout.planes != 3) {
        return "unsupported bits per pixel";
    }
    // Fewer bytes than the width leave part of every row unwritten; many more
    // keep the decoder spinning over empty runs.
    if (layout.bytes_per_line < layout.size.width ||
        layout.bytes_per_line > layout.size.width + pcx_most_line_padding) {
        return "scan line length does not fit the width";
    }
    return nullptr;
}

// One run: a byte with the run marker gives the count of the byte after it.
bool take_run(byte_cursor &in, std::uint32_t &value, std::uint32_t &count) {
    count = 1;
    if (!in.take(value)) {
        return false;
    }
    if ((value & pcx_run_marker) == pcx_run_marker) {
        count = value & ~static_cast<std::uint32_t>(pcx_run_marker);
        return in.take(value);
    }
    return true;
}

// Decodes as the loader does: runs never carry over into the next line, and
// a run of length 0 writes nothing.
const char *decode_pixels(byte_cursor &in, border_map &border) {
    const std::uint32_t line_bytes = border.picture.bytes_per_line * border.picture.planes;
    for (std::uint32_t y = 0; y < border.picture.size.height; ++y) {
        for (std::uint32_t x = 0; x < line_bytes;) {
            std::uint32_t value = 0;
            std::uint32_t count = 0;
            if (!take_run(in, value, count)) {
                return "pixel data cut short";
            }
            for (; count > 0; --count, ++x) {
                mark_border(border, x, y, value);
            }
        }
    }
    return nullptr;
}

// After an 8-bit picture the loader looks for the marker of the palette and
// reads 768 bytes after it.
const char *find_palette_fault(byte_view file, std::size_t pixels_end) {
    const void *marker =
        std::memchr(file.data + pixels_end, pcx_palette_marker, file.size - pixels_end);
    if (marker == nullptr ||
        file.size - (static_cast<const std::uint8_t *>(marker) - file.data) - 1 <
            pcx_palette_size) {
        return "256-colour palette missing";
    }
    return nullptr;
}

}  // namespace

const char *find_pcx_font_fault(byte_view file, picture_bounds bounds) {
    if (const char *fault = find_header_fault(file)) {
        return fault;
    }
    const glyph_picture layout = read_layout(file);
    if (const char *fault = find_layout_fault(file, layout, bounds)) {
        return fault;
    }
    border_map border = make_border_map(layout);
    byte_cursor in{file, pcx_header_size};
    if (const char *fault = decode_pixels(in, border)) {
        return fault;
    }
    if (layout.planes == 1) {
        if (const char *fault = find_palette_fault(file, in.at)) {
            return fault;
        }
    }
    // With no glyph the importer makes a font of no characters and still
    // reads the height of its first one.
    return has_glyph(border) ? nullptr : "no glyph in the font picture";
}

bool read_pcx_size(byte_view file, picture_size &size) {
    if (find_header_fault(file) != nullptr) {
        return false;
    }
    size = read_layout(file).size;
    return true;
}
