// The BMP check: damaged pictures are refused for the right reason, every
// picture it passes is one Allegro's loader reads whole, and the sprite
// sheet's size bounds.
#include "files/bmp_check.h"
#include "files/data_files.h"
#include "support/headless.h"
#include "scratch_folder.h"
#include "small_files.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

// The pictures built here are 8 by 4 and fit these bounds. The cases below go under the least
// width of 4 with 3, and over the most of 64 with 32768.
constexpr picture_bounds small_bounds{4, 2, 64, 64};

// The compression field has to agree with the depth: 1 goes with 8 bits, 2 with 4 bits. The
// palette is full, 256 or 16 colours, and the codes follow it directly. No end code is added here,
// so a caller that wants a complete picture must finish its codes with 0, 1.
bytes bmp_rle(std::uint32_t bits, std::initializer_list<int> codes) {
    bytes b = small_bmp_headers(bits, bits == 8 ? 1 : 2, 1u << bits);
    put_bytes(b, codes);
    return b;
}

// Every row a run of the full width, then the end of the picture.
bytes bmp_rle8_good() {
    // A pair is a count and a colour, and a count of 0 is an escape: 0, 0 ends a row and 0, 1 ends
    // the picture. The third row mixes the forms: 4 pixels of colour 3, then 0, 3 for the literal
    // pixels 4, 5, 6 with a pad byte to an even length, then one pixel of 7, which makes 4 + 3 + 1
    // = 8.
    return bmp_rle(8, {8, 1, 0, 0, 8, 2, 0, 0, 4, 3, 0, 3, 4, 5, 6, 0, 1, 7, 0, 0, 0, 1});
}

bytes bmp_bitfields_565() {
    bytes b = small_bmp_headers(16, 3, 0);
    // The red, green and blue masks as little-endian 32-bit numbers: 0xf800, 0x07e0 and 0x001f.
    // They take up bytes 54 to 65, which is why the pixel offset becomes 66.
    put_bytes(b, {0x00, 0xf8, 0, 0, 0xe0, 0x07, 0, 0, 0x1f, 0, 0, 0});
    set_u32le(b, 10, 66);
    b.resize(b.size() + 16 * bmp_height, 0x5a);
    return b;
}

bytes bmp_os2() {
    // 14 bytes of file header, 12 of the short info header and two palette colours of 3 bytes each
    // put the pixels at byte 32.
    bytes b(26 + 3 * 2, 0);
    set_text(b, 0, "BM");
    set_u32le(b, 10, static_cast<std::uint32_t>(b.size()));
    set_u32le(b, 14, 12);
    set_u16le(b, 18, bmp_width);
    set_u16le(b, 20, bmp_height);
    set_u16le(b, 22, 1);
    set_u16le(b, 24, 1);
    b[29] = 0xff;  // the second colour is white
    // At 1 bit per pixel a row of 8 pixels is a single byte, padded to 4.
    b.resize(b.size() + 4 * bmp_height, 0xa5);
    return b;
}

std::vector<file_case> bmp_cases() {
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
    for (const file_case &c : bmp_cases()) {
        const char *fault = find_bmp_fault(view(c.file), small_bounds);
        // EXPECT_STREQ takes two null pointers as equal, so this line also checks that the good
        // pictures pass.
        EXPECT_STREQ(fault, c.fault) << c.name;
    }
}

TEST(bmp_check, every_file_it_passes_loads_whole_in_allegro) {
    const scratch_folder folder;
    for (const file_case &c : bmp_cases()) {
        if (c.fault != nullptr) {
            continue;
        }
        BITMAP *picture = load_bitmap(folder.write("picture.bmp", c.file).c_str(), nullptr);
        // An ASSERT, since the lines after it read through the pointer.
        ASSERT_NE(picture, nullptr) << c.name;
        EXPECT_EQ(picture->w, static_cast<int>(bmp_width)) << c.name;
        EXPECT_EQ(picture->h, static_cast<int>(bmp_height)) << c.name;
        destroy_bitmap(picture);
    }
}

TEST(bmp_check, sprite_sheet_bounds_take_the_tile_grid_and_no_more_than_4096) {
    const auto sized = [](std::uint32_t width, std::uint32_t height) {
        bytes b = small_bmp_headers(8, 0, 0);
        set_u32le(b, 18, width);
        set_u32le(b, 22, height);
        // Rows are padded to 4 bytes, so a width of 499 takes (499 + 3) / 4 * 4 = 500 bytes. The
        // pixel data is given at full length for every size tried, which leaves the size as the
        // only thing to refuse.
        b.resize(b.size() + (width + 3) / 4 * 4 * height, 0);
        return find_bmp_fault(view(b), sprite_sheet_bounds);
    };
    // The bounds are inclusive: 500 by 200 and a width of 4096 pass, and one pixel less or more on
    // a side is refused.
    EXPECT_EQ(sized(500, 200), nullptr);
    EXPECT_EQ(sized(4096, 1000), nullptr);
    EXPECT_EQ(sized(499, 200), picture_too_small);
    EXPECT_EQ(sized(500, 199), picture_too_small);
    EXPECT_EQ(sized(4097, 200), picture_too_large);
    EXPECT_EQ(sized(500, 4097), picture_too_large);
}

}  // namespace
