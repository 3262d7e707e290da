// The checks on the data files: damaged files are refused for the right
// reason, and every file they pass is one Allegro's loader reads whole.
#include "bmp_writer.h"
#include "byte_buffer.h"
#include "files/bmp_check.h"
#include "files/data_files.h"
#include "files/pcx_font_check.h"
#include "files/wav_check.h"
#include "headless.h"
#include "pcx_writer.h"
#include "scratch_folder.h"
#include "wav_writer.h"
#include "support/data_file_passes.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using bytes = byte_buffer;

// Hands over the pointer and size of the buffer, so the buffer has to outlive the view and must
// not grow while the view is in use.
byte_view view(const bytes &b) {
    return byte_view{b.data(), b.size()};
}

// ---------------------------------------------------------------------------
// BMP
// ---------------------------------------------------------------------------

constexpr picture_bounds small_bounds{4, 2, 64, 64};
// With 8 pixels a row, the depths tried give rows of 1, 4, 8, 16, 24 and 32 bytes before padding,
// so only the 1-bit picture needs pad bytes.
constexpr std::uint32_t bmp_width = 8;
constexpr std::uint32_t bmp_height = 4;

// The headers of a small Windows BMP; `palette` colours between header and
// pixels.
bytes small_bmp_headers(std::uint32_t bits, std::uint32_t compression, std::uint32_t palette) {
    // Width and height are the same for every picture made here; cases that need another size
    // overwrite bytes 18 and 22 afterwards.
    bytes b = bmp_headers({bmp_width, bmp_height, bits, compression, palette, 0});
    for (std::uint32_t i = 0; i < palette; ++i) {
        // The palette starts at byte 54, after 14 bytes of file header and 40 of info header.
        // Colours take 4 bytes with blue first, so only blue is set. The cast wraps: colour 7 gets
        // 280 - 256 = 24.
        b[54 + 4 * i] = static_cast<std::uint8_t>(i * 40);  // blue ramp
    }
    return b;
}

// Depths up to 8 bits need a palette of 2 to the power of the depth, so 2, 16 or 256 colours;
// deeper pictures hold their colours in the pixels and get none.
bytes bmp_uncompressed(std::uint32_t bits) {
    bytes b = small_bmp_headers(bits, 0, bits <= 8 ? 1u << bits : 0);
    // Rounds a row up to whole 32-bit words: at 1 bit, (8 + 31) / 32 * 4 = 4 bytes; at 24 bits,
    // (192 + 31) / 32 * 4 = 24 bytes.
    const std::size_t row = (bmp_width * bits + 31) / 32 * 4;
    for (std::size_t i = 0; i < row * bmp_height; ++i) {
        b.push_back(static_cast<std::uint8_t>(i % 7));
    }
    // Bytes 2 to 5 hold the file size, which is known only once the pixels are in.
    set_u32le(b, 2, static_cast<std::uint32_t>(b.size()));
    return b;
}

// The codes are written as given, right after the palette and without a check, so that the cases
// can also pass broken ones. Compression 1 is the 8-bit form and 2 the 4-bit form, where one byte
// holds two pixels.
bytes bmp_rle(std::uint32_t bits, std::initializer_list<int> codes) {
    bytes b = small_bmp_headers(bits, bits == 8 ? 1 : 2, 1u << bits);
    put_bytes(b, codes);
    return b;
}

// Every row a run of the full width, then the end of the picture.
bytes bmp_rle8_good() {
    // The rows are 8 pixels of colour 1, 8 of colour 2, and a mixed third row of 4 + 3 + 1 pixels.
    // In that row 0, 3 announces three literal pixels, whose odd byte count needs the 0 after 4,
    // 5, 6. The end code 0, 1 then comes before the fourth row gets any codes.
    return bmp_rle(8, {8, 1, 0, 0, 8, 2, 0, 0, 4, 3, 0, 3, 4, 5, 6, 0, 1, 7, 0, 0, 0, 1});
}

// With compression 3 the colour masks stand between the header and the pixels, so three 4-byte
// masks move the pixel offset from 54 to 54 + 12 = 66. A row of 8 pixels at 2 bytes each is 16
// bytes and needs no padding.
bytes bmp_bitfields_565() {
    bytes b = small_bmp_headers(16, 3, 0);
    put_bytes(b, {0x00, 0xf8, 0, 0, 0xe0, 0x07, 0, 0, 0x1f, 0, 0, 0});
    set_u32le(b, 10, 66);
    b.resize(b.size() + 16 * bmp_height, 0x5a);
    return b;
}

// The old header is 12 bytes long, with width and height as 16-bit numbers at bytes 18 and 20,
// where the Windows header has 32-bit ones at 18 and 22. Palette colours take 3 bytes, not 4. The
// helper for Windows headers therefore cannot be used and the fields are set one by one.
bytes bmp_os2() {
    bytes b(26 + 3 * 2, 0);
    set_text(b, 0, "BM");
    // The buffer holds only headers and palette at this point, so its size, 26 + 6 = 32, is the
    // pixel offset. This has to come before the pixels are added.
    set_u32le(b, 10, static_cast<std::uint32_t>(b.size()));
    set_u32le(b, 14, 12);
    set_u16le(b, 18, bmp_width);
    set_u16le(b, 20, bmp_height);
    set_u16le(b, 22, 1);
    set_u16le(b, 24, 1);
    b[29] = 0xff;  // the second colour is white
    b.resize(b.size() + 4 * bmp_height, 0xa5);
    return b;
}

// One row of a case table. The same table feeds two tests: one compares the fault of every row,
// the other loads the rows that have none.
struct file_case {
    const char *name;
    bytes file;
    const char *fault;  // nullptr: the file passes
};

// The buffer is taken by value, so each case damages its own copy and the good file stays whole
// for the next one.
bytes changed(bytes b, const std::function<void(bytes &)> &change) {
    change(b);
    return b;
}

// The changes go by byte offset in the Windows header: 10 pixel offset, 14 header size, 18 width,
// 22 height, 28 bits per pixel, 30 compression, 54 first mask. For the run-length cases count
// pixels against the width of 8: a jump of 3 and a run of 5 just fit, while a run of 9, or a run
// of 6 with 3 literals, does not.
std::vector<file_case> bmp_cases() {
    // 54 bytes of headers and 4 rows of 24 bytes, 150 in all. A cut at 10 thus falls in the file
    // header and one at 40 in the info header.
    const bytes good = bmp_uncompressed(24);
    return {
        {"24-bit", good, nullptr},
        {"32-bit", bmp_uncompressed(32), nullptr},
        {"16-bit", bmp_uncompressed(16), nullptr},
        {"8-bit with palette", bmp_uncompressed(8), nullptr},
        {"4-bit with palette", bmp_uncompressed(4), nullptr},
        {"1-bit with palette", bmp_uncompressed(1), nullptr},
        {"OS/2 header", bmp_os2(), nullptr},
        {"RLE8", bmp_rle8_good(), nullptr},
        {"RLE4 with literal pixels", bmp_rle(4, {0, 8, 0x12, 0x34, 0x56, 0x78, 0, 0, 0, 1}),
         nullptr},
        {"RLE8 jump within the picture", bmp_rle(8, {0, 2, 3, 1, 5, 9, 0, 1}), nullptr},
        {"bit fields 5-6-5", bmp_bitfields_565(), nullptr},
        {"empty", {}, "too short for a BMP header"},
        {"cut in the file header", bytes(good.begin(), good.begin() + 10),
         "too short for a BMP header"},
        {"cut in the info header", bytes(good.begin(), good.begin() + 40),
         "too short for a BMP header"},
        {"wrong signature", changed(good, [](bytes &b) { b[1] = 'X'; }), "not a BMP file"},
        {"version 4 header", changed(good, [](bytes &b) { set_u32le(b, 14, 108); }),
         "a BMP header the loader does not read"},
        {"width 0", changed(good, [](bytes &b) { set_u32le(b, 18, 0); }), picture_too_small},
        {"width below the least", changed(good, [](bytes &b) { set_u32le(b, 18, 3); }),
         picture_too_small},
        {"32768 a side",
         changed(good, [](bytes &b) { set_u32le(b, 18, 32768), set_u32le(b, 22, 32768); }),
         picture_too_large},
        {"top-down rows",
         changed(good, [](bytes &b) { set_u32le(b, 22, static_cast<std::uint32_t>(-4)); }),
         picture_too_large},
        {"7 bits per pixel", changed(good, [](bytes &b) { set_u16le(b, 28, 7); }),
         "unsupported bits per pixel"},
        {"pixel offset far past the end",
         changed(good, [](bytes &b) { set_u32le(b, 10, 0x7fffffff); }),
         "pixel data offset outside the file"},
        {"pixel offset inside the header", changed(good, [](bytes &b) { set_u32le(b, 10, 20); }),
         "pixel data offset outside the file"},
        {"compression 5", changed(good, [](bytes &b) { set_u32le(b, 30, 5); }),
         "unsupported compression"},
        {"RLE8 at 24 bits", changed(good, [](bytes &b) { set_u32le(b, 30, 1); }),
         "unsupported compression"},
        {"last pixel byte missing", bytes(good.begin(), good.end() - 1), "pixel data cut short"},
        {"RLE8 jump above the top row", bmp_rle(8, {0, 2, 0, 200, 5, 7, 0, 1}),
         "compressed run outside the picture"},
        {"RLE8 run wider than the row", bmp_rle(8, {9, 7, 0, 1}),
         "compressed run outside the picture"},
        {"RLE8 literal past the row", bmp_rle(8, {6, 1, 0, 3, 1, 2, 3, 0, 0, 1}),
         "compressed run outside the picture"},
        {"RLE8 without an end", bmp_rle(8, {8, 1, 0, 0}), "compressed pixels cut short"},
        {"RLE4 literal cut short", bmp_rle(4, {0, 8, 0x12, 0x34}), "compressed pixels cut short"},
        {"bit fields with an offset elsewhere",
         changed(bmp_bitfields_565(), [](bytes &b) { set_u32le(b, 10, 70); }),
         "bit masks not where the loader reads them"},
        {"bit fields with 4-4-4 masks",
         changed(bmp_bitfields_565(), [](bytes &b) { set_u32le(b, 54, 0x0f00); }),
         "bit masks the loader does not read"},
    };
}

TEST(bmp_check, refuses_each_damage_for_its_reason) {
    // The returned table lives until the loop ends, so the views into its files stay valid.
    for (const file_case &c : bmp_cases()) {
        const char *fault = find_bmp_fault(view(c.file), small_bounds);
        // The wording is compared, not the pointer, and null matches null, which covers the cases
        // that should pass.
        EXPECT_STREQ(fault, c.fault) << c.name;
    }
}

// Ties the check to the real loader: if the check accepted a form that Allegro cannot read, this
// test would fail on that case.
TEST(bmp_check, every_file_it_passes_loads_whole_in_allegro) {
    const scratch_folder folder;
    for (const file_case &c : bmp_cases()) {
        if (c.fault != nullptr) {
            continue;
        }
        // Every case reuses one file name in the scratch folder. The null second argument means
        // that the palette is not wanted back.
        BITMAP *picture = load_bitmap(folder.write("picture.bmp", c.file).c_str(), nullptr);
        ASSERT_NE(picture, nullptr) << c.name;
        EXPECT_EQ(picture->w, static_cast<int>(bmp_width)) << c.name;
        EXPECT_EQ(picture->h, static_cast<int>(bmp_height)) << c.name;
        destroy_bitmap(picture);
    }
}

TEST(bmp_check, sprite_sheet_bounds_take_the_tile_grid_and_no_more_than_4096) {
    // Builds an 8-bit picture of the small size, then overwrites its width and height and adds
    // zeroed rows to match. With the pixel data complete, only the size can make the check refuse
    // it.
    const auto sized = [](std::uint32_t width, std::uint32_t height) {
        bytes b = small_bmp_headers(8, 0, 0);
        set_u32le(b, 18, width);
        set_u32le(b, 22, height);
        b.resize(b.size() + (width + 3) / 4 * 4 * height, 0);
        return find_bmp_fault(view(b), sprite_sheet_bounds);
    };
    EXPECT_EQ(sized(500, 200), nullptr);
    EXPECT_EQ(sized(4096, 1000), nullptr);
    // Compares pointers, not text: the check has to return this very constant.
    EXPECT_EQ(sized(499, 200), picture_too_small);
    EXPECT_EQ(sized(500, 199), picture_too_small);
    EXPECT_EQ(sized(4097, 200), picture_too_large);
    // The upper bound holds for the height as well as the width, here passed by one row.
    EXPECT_EQ(sized(500, 4097), picture_too_large);
}

// ---------------------------------------------------------------------------
// PCX font
// ---------------------------------------------------------------------------

constexpr int glyph_size = 6;  // a 5 by 5 glyph and its border
// Two boxes share the border column between them, and the extra column closes the last one:
// borders stand at x = 0, 6 and 12, which makes 13 columns. The 7 rows have borders at y = 0 and
// 6.
constexpr int font_width = 2 * glyph_size + 1;
constexpr int font_height = glyph_size + 1;

// Two glyphs side by side in boxes of palette index 255, their pixels 1 on 0.
std::uint8_t font_pixel(int x, int y) {
    if (x % glyph_size == 0 || y % glyph_size == 0) {
        return 255;
    }
    // Inside the boxes the pixels form a checkerboard of 0 and 1, values that cannot be taken for
    // the border's 255.
    return (x + y) % 2;
}

// Each byte as a run of one, so that no value is mistaken for a run count.
void put_pcx_byte(bytes &b, std::uint8_t value) {
    // In PCX data a byte with its top two bits set is a run count in the low six bits, so 0xc1
    // means one copy of the next byte. A bare 255 would be read as a count.
    put_bytes(b, {0xc1, value});
}

bytes pcx_font_8bit() {
    // Scan lines are padded to an even length: 13 pixels and one pad byte make 14.
    const int bytes_per_line = font_width + 1;
    bytes b = pcx_header(font_width, font_height, 1, bytes_per_line);
    for (int y = 0; y < font_height; ++y) {
        for (int x = 0; x < bytes_per_line; ++x) {
            put_pcx_byte(b, x < font_width ? font_pixel(x, y) : 0);
        }
    }
    // The byte 12 marks the palette that ends the file: 768 bytes, three for each of 256 colours.
    // Marker and palette are the 769 bytes that other cases count back from the end.
    b.push_back(12);
    for (int i = 0; i < 768; ++i) {
        // Colour n becomes the grey (n, n, n), since i / 3 is the same for its three parts.
        b.push_back(static_cast<std::uint8_t>(i / 3));
    }
    return b;
}

// The same glyphs in yellow (255, 255, 0) boxes, white on black.
bytes pcx_font_24bit() {
    const int bytes_per_line = font_width + 1;
    bytes b = pcx_header(font_width, font_height, 3, bytes_per_line);
    for (int y = 0; y < font_height; ++y) {
        // A 24-bit line is stored as three whole lines, first red, then green, then blue, each
        // with its own pad byte. The colour sits in the pixels, so no palette follows.
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < bytes_per_line; ++x) {
                const std::uint8_t pixel = x < font_width ? font_pixel(x, y) : 0;
                const bool border = pixel == 255;
                // The border is 255 in the first two planes and 0 in blue, which makes yellow.
                // Other pixels get the same value in all three planes, so 1 turns white and 0
                // black.
                put_pcx_byte(b, border ? (plane < 2 ? 255 : 0) : (pixel ? 255 : 0));
            }
        }
    }
    return b;
}

bytes pcx_all_black() {
    bytes b = pcx_font_8bit();
    // The pixels are pairs of a run count and a value from byte 128 on, so the values stand at
    // 129, 131 and so on. Clearing only these keeps the runs readable, and stopping 769 bytes
    // before the end spares the palette.
    for (std::size_t i = 129; i < b.size() - 769; i += 2) {
        b[i] = 0;
    }
    return b;
}

std::vector<file_case> pcx_cases() {
    const bytes good = pcx_font_8bit();
    // 128 bytes of header and 7 lines of 14 pairs: 128 + 196 = 324. The cut at 200 therefore falls
    // among the pixels, and a cut here leaves out just the palette.
    const std::size_t pixels_end = good.size() - 769;
    // The header offsets changed below are 4 and 6 for the least x and y, 8 and 10 for the
    // greatest, 65 for the planes and 66 for the line length. Sizes are greatest minus least plus
    // one, so 65535 at byte 8 gives a width of 65536 and 1 at byte 10 a height of 2.
    return {
        {"8-bit", good, nullptr},
        {"24-bit", pcx_font_24bit(), nullptr},
        {"a run across the padding", changed(good, [](bytes &b) { b[128] = 0xc2; }), nullptr},
        {"empty", {}, "too short for a PCX header"},
        {"header cut short", bytes(good.begin(), good.begin() + 100), "too short for a PCX header"},
        {"header alone", bytes(good.begin(), good.begin() + 128), "pixel data cut short"},
        {"cut in the pixels", bytes(good.begin(), good.begin() + 200), "pixel data cut short"},
        {"wrong maker byte", changed(good, [](bytes &b) { b[0] = 'P'; }), "not a PCX file"},
        {"not run-length encoded", changed(good, [](bytes &b) { b[2] = 0; }), "not a PCX file"},
        {"1 bit per plane", changed(good, [](bytes &b) { b[3] = 1; }),
         "unsupported bits per pixel"},
        {"4 planes", changed(good, [](bytes &b) { b[65] = 4; }), "unsupported bits per pixel"},
        {"xmin past xmax", changed(good, [](bytes &b) { set_u16le(b, 4, 200); }),
         "negative picture size"},
        {"ymin past ymax", changed(good, [](bytes &b) { set_u16le(b, 6, 200); }),
         "negative picture size"},
        {"65536 wide", changed(good, [](bytes &b) { set_u16le(b, 8, 65535); }), picture_too_large},
        {"2 pixels high", changed(good, [](bytes &b) { set_u16le(b, 10, 1); }), picture_too_small},
        {"scan line shorter than the width",
         changed(good, [](bytes &b) { set_u16le(b, 66, font_width - 1); }),
         "scan line length does not fit the width"},
        {"scan line of 65535 bytes", changed(good, [](bytes &b) { set_u16le(b, 66, 65535); }),
         "scan line length does not fit the width"},
        {"palette left out", bytes(good.begin(), good.begin() + static_cast<long>(pixels_end)),
         "256-colour palette missing"},
        {"palette cut short", bytes(good.begin(), good.end() - 1), "256-colour palette missing"},
        {"no glyph box", pcx_all_black(), "no glyph in the font picture"},
    };
}

TEST(font_check, refuses_each_damage_for_its_reason) {
    for (const file_case &c : pcx_cases()) {
        const char *fault = find_pcx_font_fault(view(c.file), font_image_bounds);
        EXPECT_STREQ(fault, c.fault) << c.name;
    }
}

TEST(font_check, every_file_it_passes_loads_as_a_font_of_two_glyphs) {
    const scratch_folder folder;
    for (const file_case &c : pcx_cases()) {
        if (c.fault != nullptr) {
            continue;
        }
        FONT *font_read =
            load_bitmap_font(folder.write("font.pcx", c.file).c_str(), nullptr, nullptr);
        ASSERT_NE(font_read, nullptr) << c.name;
        // The border is not part of a glyph, so a box step of 6 gives a text height of 5.
        EXPECT_EQ(text_height(font_read), glyph_size - 1) << c.name;
        // Imported glyphs are numbered from the space on, so the second and last one is the
        // character after it. A larger number here would mean that extra glyphs were found.
        EXPECT_EQ(get_font_range_end(font_read, 0), ' ' + 1) << c.name;  // the last one
        destroy_font(font_read);
    }
}

TEST(font_check, the_glyph_search_follows_the_importer_corner_rule) {
    // A full box of border colour has no corner with a free pixel inside it.
    bytes b = pcx_font_8bit();
    for (std::size_t i = 129; i < b.size() - 769; i += 2) {
        // Only the value of each pair changes, so the file still decodes in full and the check
        // gets as far as looking for glyphs.
        b[i] = 255;
    }
    EXPECT_STREQ(find_pcx_font_fault(view(b), font_image_bounds), "no glyph in the font picture");
}

// ---------------------------------------------------------------------------
// WAV
// ---------------------------------------------------------------------------

constexpr std::uint32_t wav_frames = 100;

// Gives the plain layout that the offsets in the cases rely on: 12 bytes of RIFF header, the
// format chunk from 12 to 35, the data chunk's name at 36, its length at 40 and the samples from
// 44. Each sound has 100 frames, so 16-bit stereo takes 100 * 2 * 16 / 8 = 400 bytes.
bytes wav(std::uint32_t channels, std::uint32_t bits) {
    bytes b = riff_wave_header();
    add_riff_chunk(b, "fmt ", wav_format_body(1, channels, 22050, bits));
    add_riff_chunk(b, "data", bytes(wav_frames * channels * bits / 8, 0x80));
    return b;
}

// Starts with the RIFF header alone and lets the caller add chunks, for orders and lengths that
// the plain layout above does not have.
bytes wav_with(const std::function<void(bytes &)> &add) {
    bytes b = riff_wave_header();
    add(b);
    return b;
}

std::vector<file_case> wav_cases() {
    const bytes good = wav(1, 8);
    // The lambdas below take this and the samples by reference, which holds because each one runs
    // while the table is being built.
    const bytes format = wav_format_body(1, 1, 22050, 8);
    const bytes samples(wav_frames, 0x80);
    return {
        {"8-bit mono", good, nullptr},
        {"16-bit stereo", wav(2, 16), nullptr},
        {"8-bit stereo", wav(2, 8), nullptr},
        {"a list chunk after the data", wav_with([&](bytes &b) {
             add_riff_chunk(b, "fmt ", format);
             add_riff_chunk(b, "data", samples);
             add_riff_chunk(b, "LIST", bytes(10, 'x'));
         }),
         nullptr},
        {"a longer format chunk and a pad byte at the end", wav_with([&](bytes &b) {
             bytes longer = format;
             // Two more bytes than the 16 of plain PCM, as in files whose format chunk ends with
             // an extension length, here 0.
             longer.resize(18, 0);
             add_riff_chunk(b, "fmt ", longer);
             // 101 bytes is an odd length, and RIFF chunks start at even offsets, so the pad byte
             // is added by hand on the next line.
             add_riff_chunk(b, "data", bytes(wav_frames + 1, 0x80));
             b.push_back(0);
         }),
         nullptr},
        {"empty", {}, "not a RIFF WAVE file"},
        {"RIFF alone", bytes(good.begin(), good.begin() + 4), "not a RIFF WAVE file"},
        {"big-endian RIFX", changed(good, [](bytes &b) { b[3] = 'X'; }), "not a RIFF WAVE file"},
        {"AVI instead of WAVE", changed(good, [](bytes &b) { set_text(b, 8, "AVI "); }),
         "not a RIFF WAVE file"},
        {"header without chunks", bytes(good.begin(), good.begin() + 12), "no sound data"},
        {"cut in the format chunk", bytes(good.begin(), good.begin() + 30),
         "chunk runs past the end of the file"},
        {"cut in the data", bytes(good.begin(), good.end() - 1),
         "chunk runs past the end of the file"},
        {"data length of 100 MB", changed(good, [](bytes &b) { set_u32le(b, 40, 100000000); }),
         "chunk runs past the end of the file"},
        {"floating-point samples", changed(good, [](bytes &b) { set_u16le(b, 20, 3); }),
         "not 8 or 16-bit PCM in mono or stereo"},
        {"six channels", changed(good, [](bytes &b) { set_u16le(b, 22, 6); }),
         "not 8 or 16-bit PCM in mono or stereo"},
        {"24-bit samples", changed(good, [](bytes &b) { set_u16le(b, 34, 24); }),
         "not 8 or 16-bit PCM in mono or stereo"},
        {"rate 0", changed(good, [](bytes &b) { set_u32le(b, 24, 0); }),
         "sample rate out of bounds"},
        {"rate 2^31", changed(good, [](bytes &b) { set_u32le(b, 24, 0x80000000u); }),
         "sample rate out of bounds"},
        {"format chunk of 14 bytes", wav_with([&](bytes &b) {
             // 14 bytes end just before the bits per sample, so the format is incomplete though
             // the chunk itself is well formed.
             add_riff_chunk(b, "fmt ", bytes(format.begin(), format.begin() + 14));
             add_riff_chunk(b, "data", samples);
         }),
         "format chunk too short"},
        {"data before format", wav_with([&](bytes &b) {
             add_riff_chunk(b, "data", samples);
             add_riff_chunk(b, "fmt ", format);
         }),
         "sound data before its format"},
        {"two data chunks", wav_with([&](bytes &b) {
             add_riff_chunk(b, "fmt ", format);
             add_riff_chunk(b, "data", samples);
             add_riff_chunk(b, "data", samples);
         }),
         "more than one data chunk"},
        {"empty data", wav_with([&](bytes &b) {
             add_riff_chunk(b, "fmt ", format);
             add_riff_chunk(b, "data", {});
         }),
         "sound data not a whole number of frames"},
        {"half a 16-bit frame", wav_with([&](bytes &b) {
             add_riff_chunk(b, "fmt ", wav_format_body(1, 2, 22050, 16));
             // A 16-bit stereo frame is 4 bytes, so these 403 bytes are 100 frames and 3 bytes
             // over.
             add_riff_chunk(b, "data", bytes(4 * wav_frames + 3, 0));
         }),
         "sound data not a whole number of frames"},
        {"no data chunk", wav_with([&](bytes &b) { add_riff_chunk(b, "fmt ", format); }),
         "no sound data"},
        {"a second data chunk cut after its name", wav_with([&](bytes &b) {
             add_riff_chunk(b, "fmt ", format);
             add_riff_chunk(b, "data", samples);
             // A chunk header is 8 bytes, a name and a length; this one stops after the first byte
             // of the length.
             b.insert(b.end(), {'d', 'a', 't', 'a', 0x10});
         }),
         "chunk header cut short"},
    };
}

TEST(sound_check, refuses_each_damage_for_its_reason) {
    for (const file_case &c : wav_cases()) {
        const char *fault = find_wav_fault(view(c.file));
        EXPECT_STREQ(fault, c.fault) << c.name;
    }
}

TEST(sound_check, every_file_it_passes_loads_as_one_sample_of_all_its_frames) {
    const scratch_folder folder;
    for (const file_case &c : wav_cases()) {
        if (c.fault != nullptr) {
            continue;
        }
        SAMPLE *sample = load_sample(folder.write("sound.wav", c.file).c_str());
        ASSERT_NE(sample, nullptr) << c.name;
        // At least, not exactly: the case with the pad byte has 101 frames.
        EXPECT_GE(sample->len, wav_frames) << c.name;
        destroy_sample(sample);
    }
}

// ---------------------------------------------------------------------------
// Reading the files
// ---------------------------------------------------------------------------

// The cases every system has; the files only POSIX systems or only Windows
// have are in test_data_file_reading_posix.cpp and _windows.cpp.
TEST(data_file_reading, reads_plain_files_whole_and_says_why_it_refuses_the_rest) {
    const scratch_folder folder;
    const std::string file = folder.write("data", bytes{1, 2, 3, 4, 5});

    bytes read;
    // The limit is inclusive: 5 bytes pass with a limit of 5. The refused cases below use 4, one
    // less than the file has.
    EXPECT_EQ(read_data_file(file.c_str(), 5, read), "");
    EXPECT_EQ(read, (bytes{1, 2, 3, 4, 5}));
    const struct {
        std::string path;
        const char *fault;
    } refused[] = {
        {file, "the file is larger than 4 bytes"},
        {folder.path + "/missing", "the file is missing"},
        {file + "/below", "the file is missing"},  // a file where a folder should be
        {folder.path, "it is a folder, not a file"},
    };
    for (const auto &c : refused) {
        EXPECT_EQ(read_data_file(c.path.c_str(), 4, read), c.fault) << c.path;
        // The buffer still holds the five bytes of the first read when the loop begins, so this
        // shows that a refusal empties it.
        EXPECT_TRUE(read.empty()) << c.path;
    }
}

TEST(data_file_reading, each_file_fault_is_told_in_words_for_the_player) {
    const scratch_folder folder;
    // An intact BMP that is only too small for a sprite sheet, so the message gives its size and
    // does not call it damaged.
    const std::string small_sheet = folder.write("sheet.bmp", bmp_uncompressed(24));
    const bytes font_bytes = pcx_font_8bit();
    const std::string font_file = folder.write("font.pcx", font_bytes);
    // Byte 200 lies among the pixels, which run from 128 to 323, so the header is complete and the
    // pixel data is not.
    const std::string cut_font =
        folder.write("cut.pcx", bytes(font_bytes.begin(), font_bytes.begin() + 200));
    // Byte 10 holds the greatest y, counted from 0, so 1 leaves two rows, one below the three a
    // font needs.
    const std::string tiny_font =
        folder.write("tiny.pcx", changed(font_bytes, [](bytes &b) { set_u16le(b, 10, 1); }));
    const std::string sound = folder.write("sound.wav", wav(1, 8));
    const std::string missing = folder.path + "/missing";

    EXPECT_EQ(find_sprite_sheet_file_fault(small_sheet.c_str()),
              "the picture is 8 by 4 pixels; at least 500 by 200 are needed");
    // A good font given as a sprite sheet: the kind is told from the content, so an intact file of
    // another kind counts as damaged.
    EXPECT_EQ(find_sprite_sheet_file_fault(font_file.c_str()),
              "the file is damaged (not a BMP file)");
    EXPECT_EQ(find_sprite_sheet_file_fault(missing.c_str()), "the file is missing");
    EXPECT_EQ(find_font_file_fault(font_file.c_str()), "");
    EXPECT_EQ(find_font_file_fault(cut_font.c_str()), "the file is damaged (pixel data cut short)");
    EXPECT_EQ(find_font_file_fault(tiny_font.c_str()),
              "the picture is 13 by 2 pixels; at least 3 by 3 are needed");
    EXPECT_EQ(find_font_file_fault(folder.path.c_str()), "it is a folder, not a file");
    EXPECT_EQ(find_sound_file_fault(sound.c_str()), "");
    EXPECT_EQ(find_sound_file_fault(font_file.c_str()),
              "the file is damaged (not a RIFF WAVE file)");
    // The yes-or-no forms are tried once per kind of file, on one file that passes and two that do
    // not, and should agree with the messages above.
    EXPECT_FALSE(sprite_sheet_file_passes(small_sheet.c_str()));
    EXPECT_TRUE(font_file_passes(font_file.c_str()));
    EXPECT_FALSE(sound_file_passes(missing.c_str()));
}

// The files the game ships must pass their own checks.
TEST(data_file_reading, the_shipped_data_files_pass) {
    // These paths are relative, so the test has to run from the folder that holds bmp and wav.
    EXPECT_EQ(find_sprite_sheet_file_fault("bmp/spritesheet.bmp"), "");
    EXPECT_EQ(find_font_file_fault("bmp/font.pcx"), "");
    EXPECT_EQ(find_sound_file_fault("wav/bgsound.wav"), "");
}

}  // namespace
