// The checks themselves: pure functions over a file's bytes. Each mirrors the
// way Allegro 4's reader walks the file, so a file that passes is one the
// reader takes in without a fault.
#include "shell/data_file_checks.h"

#include <cstring>

const char picture_too_small[] = "picture too small";
const char picture_too_large[] = "picture too large";

namespace {

// ---------------------------------------------------------------------------
// Reading little-endian fields; callers make sure the bytes are there.
// ---------------------------------------------------------------------------

std::uint32_t u16_at(byte_view file, std::size_t at) {
    return static_cast<std::uint32_t>(file.data[at]) | static_cast<std::uint32_t>(file.data[at + 1]) << 8;
}

std::uint32_t u32_at(byte_view file, std::size_t at) {
    return u16_at(file, at) | u16_at(file, at + 2) << 16;
}

bool has_text_at(byte_view file, std::size_t at, const char *text) {
    const std::size_t length = std::strlen(text);
    return at + length <= file.size && std::memcmp(file.data + at, text, length) == 0;
}

// The reason a picture of this size is refused, or nullptr.
const char *find_size_fault(picture_size size, picture_bounds bounds) {
    if (size.width > bounds.max_width || size.height > bounds.max_height) {
        return picture_too_large;
    }
    if (size.width < bounds.min_width || size.height < bounds.min_height) {
        return picture_too_small;
    }
    return nullptr;
}

// Hands out the bytes of a file one at a time, and says when it ran out: where
// Allegro's reader would go on with made-up bytes at the end of the file.
struct byte_cursor {
    byte_view file;
    std::size_t at;

    bool take(std::uint32_t &value) {
        if (at >= file.size) {
            return false;
        }
        value = file.data[at++];
        return true;
    }
    bool skip(std::size_t count) {
        if (count > file.size - at) {
            return false;
        }
        at += count;
        return true;
    }
};

// ---------------------------------------------------------------------------
// BMP
// ---------------------------------------------------------------------------

constexpr std::size_t bmp_file_header_size = 14;
constexpr std::uint32_t windows_info_size = 40;
constexpr std::uint32_t os2_info_size = 12;
constexpr std::uint32_t bi_rgb = 0;
constexpr std::uint32_t bi_rle8 = 1;
constexpr std::uint32_t bi_rle4 = 2;
constexpr std::uint32_t bi_bitfields = 3;
constexpr std::size_t bitfield_masks_size = 12;

bool is_bmp_bit_count(std::uint32_t bits) {
    return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

// Allegro's RLE decoders write each run where the codes say, with no check
// against the picture's edges, and a "move" code can take them above the top
// row. Walk the codes the same way and refuse any write outside the picture
// and any read past the end of the file.
const char *find_bmp_rle_fault(byte_view file, std::size_t pixels_at, std::uint32_t width,
                               std::uint32_t height, bool four_bit) {
    byte_cursor in{file, pixels_at};
    const auto inside = [&](long line, long pos, long count) {
        return line >= 0 && line < static_cast<long>(height) && pos >= 0 &&
               pos + count <= static_cast<long>(width);
    };
    long line = static_cast<long>(height) - 1;
    bool end_of_picture = false;
    while (!end_of_picture) {
        long pos = 0;
        bool end_of_line = false;
        while (!end_of_line && !end_of_picture) {
            std::uint32_t count = 0;
            std::uint32_t value = 0;
            if (!in.take(count) || !in.take(value)) {
                return "compressed pixels cut short";
            }
            if (count > 0) {
                if (!inside(line, pos, count)) {
                    return "compressed run outside the picture";
                }
                pos += count;
            } else if (value == 0) {
                end_of_line = true;
            } else if (value == 1) {
                end_of_picture = true;
            } else if (value == 2) {
                std::uint32_t right = 0;
                std::uint32_t up = 0;
                if (!in.take(right) || !in.take(up)) {
                    return "compressed pixels cut short";
                }
                pos += right;
                line -= up;
            } else {
                if (!inside(line, pos, value)) {
                    return "compressed run outside the picture";
                }
                // 4-bit codes come in 16-bit words of four pixels; 8-bit ones
                // a byte each, padded to a word.
                const std::size_t literal_bytes = four_bit ? (value + 3) / 4 * 2 : value + value % 2;
                if (!in.skip(literal_bytes)) {
                    return "compressed pixels cut short";
                }
                pos += value;
            }
            if (pos - 1 > static_cast<long>(width)) {
                end_of_line = true;  // as the decoder does
            }
        }
        --line;
        if (line < 0) {
            end_of_picture = true;
        }
    }
    return nullptr;
}

// The headers' reason to refuse the file, or nullptr when they are whole and
// of a kind the loader reads.
const char *find_bmp_header_fault(byte_view file) {
    if (file.size < bmp_file_header_size + 4) {
        return "too short for a BMP header";
    }
    if (!has_text_at(file, 0, "BM")) {
        return "not a BMP file";
    }
    const std::uint32_t info_size = u32_at(file, 14);
    if (info_size != windows_info_size && info_size != os2_info_size) {
        return "a BMP header the loader does not read";
    }
    if (file.size < bmp_file_header_size + info_size) {
        return "too short for a BMP header";
    }
    return nullptr;
}

bool is_windows_bmp(byte_view file) {
    return u32_at(file, 14) == windows_info_size;
}

// Of a file whose headers are whole.
picture_size bmp_size(byte_view file) {
    // A negative (top-down) height reads as a huge one here, as it does in
    // the loader on a 64-bit machine, which then allocates a wrapped size.
    return is_windows_bmp(file) ? picture_size{u32_at(file, 18), u32_at(file, 22)}
                                : picture_size{u16_at(file, 18), u16_at(file, 20)};
}

}  // namespace

bool read_bmp_size(byte_view file, picture_size &size) {
    if (find_bmp_header_fault(file) != nullptr) {
        return false;
    }
    size = bmp_size(file);
    return true;
}

const char *find_bmp_fault(byte_view file, picture_bounds bounds) {
    if (const char *fault = find_bmp_header_fault(file)) {
        return fault;
    }
    const bool windows = is_windows_bmp(file);
    const std::size_t headers_end = bmp_file_header_size + u32_at(file, 14);
    const picture_size size = bmp_size(file);
    const std::uint32_t width = size.width;
    const std::uint32_t height = size.height;
    const std::uint32_t bits = windows ? u16_at(file, 28) : u16_at(file, 24);
    const std::uint32_t compression = windows ? u32_at(file, 30) : bi_rgb;

    // The loader allocates width x height without checking the product for
    // overflow, then writes every row into it.
    if (const char *fault = find_size_fault(size, bounds)) {
        return fault;
    }
    // Any other count makes a blank 8-bit picture.
    if (!is_bmp_bit_count(bits)) {
        return "unsupported bits per pixel";
    }

    const std::uint32_t pixel_offset = u32_at(file, 10);
    std::size_t pixels_at = pixel_offset;
    std::uint32_t stored_bits = bits;
    if (compression == bi_bitfields) {
        // The loader reads the three masks right after the header and the
        // pixels right after the masks, whatever the offset says.
        pixels_at = headers_end + bitfield_masks_size;
        if (!windows || pixel_offset != pixels_at || file.size < pixels_at) {
            return "bit masks not where the loader reads them";
        }
        const std::uint32_t red_mask = u32_at(file, headers_end);
        const std::uint32_t blue_mask = u32_at(file, headers_end + 8);
        const bool five_bit = blue_mask == 0x001f && (red_mask == 0x7c00 || red_mask == 0xf800);
        const bool eight_bit = blue_mask == 0x0000ff && red_mask == 0xff0000;
        stored_bits = five_bit ? 16 : eight_bit ? 32 : 0;
        if (stored_bits != bits) {
            return "bit masks the loader does not read";
        }
    } else {
        // The loader skips byte by byte from the header to this offset: one
        // far past the end of the file keeps it busy for minutes.
        if (pixel_offset < headers_end || pixel_offset > file.size) {
            return "pixel data offset outside the file";
        }
        if ((compression == bi_rle8 && bits != 8) || (compression == bi_rle4 && bits != 4) ||
            compression > bi_bitfields) {
            return "unsupported compression";
        }
        if (compression == bi_rle8 || compression == bi_rle4) {
            return find_bmp_rle_fault(file, pixels_at, width, height, compression == bi_rle4);
        }
    }

    // Rows are padded to whole 32-bit words; a short file would be read on
    // as made-up pixels.
    const std::uint64_t row_bytes = (static_cast<std::uint64_t>(width) * stored_bits + 31) / 32 * 4;
    if (row_bytes * height > file.size - pixels_at) {
        return "pixel data cut short";
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// PCX font
// ---------------------------------------------------------------------------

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

// Per pixel, which parts of the glyph border colour it matches: palette
// index 255 in an 8-bit picture, yellow (255, 255, 0) in a 24-bit one.
constexpr std::uint8_t border_red = 1;
constexpr std::uint8_t border_green = 2;
constexpr std::uint8_t border_blue = 4;
constexpr std::uint8_t border_all = border_red | border_green | border_blue;

// The font importer divides the picture into glyphs by boxes of the border
// colour. A glyph starts where a border pixel has border pixels to its right
// and below it and none diagonally below-right.
bool has_glyph(const std::vector<std::uint8_t> &border, std::uint32_t width, std::uint32_t height) {
    const auto is_border = [&](std::uint32_t x, std::uint32_t y) {
        return x < width && y < height && border[static_cast<std::size_t>(y) * width + x] == border_all;
    };
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
            if (is_border(x, y) && is_border(x + 1, y) && is_border(x, y + 1) && !is_border(x + 1, y + 1)) {
                return true;
            }
        }
    }
    return false;
}

const char *find_pcx_header_fault(byte_view file) {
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
picture_size pcx_size(byte_view file) {
    return {u16_at(file, 8) - u16_at(file, 4) + 1, u16_at(file, 10) - u16_at(file, 6) + 1};
}

}  // namespace

bool read_pcx_size(byte_view file, picture_size &size) {
    if (find_pcx_header_fault(file) != nullptr) {
        return false;
    }
    size = pcx_size(file);
    return true;
}

const char *find_pcx_font_fault(byte_view file, picture_bounds bounds) {
    if (const char *fault = find_pcx_header_fault(file)) {
        return fault;
    }
    if (file.data[3] != pcx_bits_per_plane) {
        return "unsupported bits per pixel";
    }
    // 65536 a side wraps the loader's allocation to almost nothing.
    const picture_size size = pcx_size(file);
    if (const char *fault = find_size_fault(size, bounds)) {
        return fault;
    }
    const std::uint32_t width = size.width;
    const std::uint32_t height = size.height;
    const std::uint32_t planes = file.data[65];
    if (planes != 1 && planes != 3) {
        return "unsupported bits per pixel";
    }
    // Fewer bytes than the width leave part of every row unwritten; many more
    // keep the decoder spinning over empty runs.
    const std::uint32_t bytes_per_line = u16_at(file, 66);
    if (bytes_per_line < width || bytes_per_line > width + pcx_most_line_padding) {
        return "scan line length does not fit the width";
    }

    // Decode as the loader does: runs never carry over into the next line,
    // and a run of length 0 writes nothing.
    std::vector<std::uint8_t> border(static_cast<std::size_t>(width) * height, 0);
    byte_cursor in{file, pcx_header_size};
    const std::uint32_t line_bytes = bytes_per_line * planes;
    for (std::uint32_t y = 0; y < height; ++y) {
        std::uint32_t x = 0;
        while (x < line_bytes) {
            std::uint32_t value = 0;
            std::uint32_t count = 1;
            if (!in.take(value)) {
                return "pixel data cut short";
            }
            if ((value & pcx_run_marker) == pcx_run_marker) {
                count = value & ~static_cast<std::uint32_t>(pcx_run_marker);
                if (!in.take(value)) {
                    return "pixel data cut short";
                }
            }
            for (; count > 0; --count, ++x) {
                const std::uint32_t plane = x / bytes_per_line;
                const std::uint32_t column = x % bytes_per_line;
                if (plane >= planes || column >= width) {
                    continue;
                }
                std::uint8_t &pixel = border[static_cast<std::size_t>(y) * width + column];
                if (planes == 1) {
                    pixel = value == 255 ? border_all : 0;
                } else if (plane == 0 && value == 255) {
                    pixel |= border_red;
                } else if (plane == 1 && value == 255) {
                    pixel |= border_green;
                } else if (plane == 2 && value == 0) {
                    pixel |= border_blue;
                }
            }
        }
    }

    // After an 8-bit picture the loader looks for the marker of the palette
    // and reads 768 bytes after it.
    if (planes == 1) {
        const std::uint8_t *rest = file.data + in.at;
        const void *marker = std::memchr(rest, pcx_palette_marker, file.size - in.at);
        if (marker == nullptr ||
            file.size - (static_cast<const std::uint8_t *>(marker) - file.data) - 1 < pcx_palette_size) {
            return "256-colour palette missing";
        }
    }

    // With no glyph the importer makes a font of no characters and still
    // reads the height of its first one.
    if (!has_glyph(border, width, height)) {
        return "no glyph in the font picture";
    }
    return nullptr;
}

// ---------------------------------------------------------------------------
// WAV
// ---------------------------------------------------------------------------

namespace {

constexpr std::size_t riff_header_size = 12;
constexpr std::size_t chunk_header_size = 8;
constexpr std::uint32_t format_chunk_least_size = 16;
constexpr std::uint32_t pcm_format = 1;
// The mixer steps through a sample at a rate derived from its frequency.
constexpr std::uint32_t lowest_sample_rate = 1000;
constexpr std::uint32_t highest_sample_rate = 192000;

}  // namespace

const char *find_wav_fault(byte_view file) {
    if (!has_text_at(file, 0, "RIFF") || !has_text_at(file, 8, "WAVE")) {
        return "not a RIFF WAVE file";
    }
    bool have_format = false;
    bool have_data = false;
    std::uint32_t frame_bytes = 0;
    // The loader walks chunk after chunk to the end of the file, with no pad
    // byte after an odd-sized chunk; so does this walk. It leaves alone a
    // remainder shorter than a chunk name (a pad byte at the end), but takes
    // a name without its length as a chunk of length -1: a "data" there
    // makes it build a second, empty sample and lose the first.
    constexpr std::size_t chunk_name_size = 4;
    std::size_t at = riff_header_size;
    while (file.size - at >= chunk_name_size) {
        if (file.size - at < chunk_header_size) {
            return "chunk header cut short";
        }
        const std::uint32_t length = u32_at(file, at + 4);
        const std::size_t body = at + chunk_header_size;
        if (length > file.size - body) {
            return "chunk runs past the end of the file";
        }
        if (has_text_at(file, at, "fmt ")) {
            if (length < format_chunk_least_size) {
                return "format chunk too short";
            }
            const std::uint32_t format = u16_at(file, body);
            const std::uint32_t channels = u16_at(file, body + 2);
            const std::uint32_t rate = u32_at(file, body + 4);
            const std::uint32_t bits = u16_at(file, body + 14);
            if (format != pcm_format || (channels != 1 && channels != 2) || (bits != 8 && bits != 16)) {
                return "not 8 or 16-bit PCM in mono or stereo";
            }
            if (rate < lowest_sample_rate || rate > highest_sample_rate) {
                return "sample rate out of bounds";
            }
            have_format = true;
            frame_bytes = channels * bits / 8;
        } else if (has_text_at(file, at, "data")) {
            // Before a format chunk the loader guesses one; a second data
            // chunk makes it build a second sample and lose the first.
            if (!have_format) {
                return "sound data before its format";
            }
            if (have_data) {
                return "more than one data chunk";
            }
            // The loader rounds partial frames differently for stereo and
            // reads past the chunk; an empty sample cannot loop.
            if (length == 0 || length % frame_bytes != 0) {
                return "sound data not a whole number of frames";
            }
            have_data = true;
        }
        at = body + length;
    }
    if (!have_data) {
        return "no sound data";
    }
    return nullptr;
}
