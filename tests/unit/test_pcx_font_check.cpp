// The PCX font check: damaged PCX fonts are refused for the right reason, and
// every font it passes loads in Allegro with the glyphs it found.
#include "files/data_files.h"
#include "files/pcx_font_check.h"
#include "support/headless.h"
#include "scratch_folder.h"
#include "small_files.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The same glyphs in yellow (255, 255, 0) boxes, white on black.
bytes pcx_font_24bit() {
    // One byte more than the picture is wide, so each plane's scan line ends in a padding byte
    // that a reader has to skip.
    const int bytes_per_line = font_width + 1;
    bytes b = pcx_header(font_width, font_height, 3, bytes_per_line);
    for (int y = 0; y < font_height; ++y) {
        // PCX stores a scan line one plane after another, all its red bytes, then green, then
        // blue, so the plane loop sits outside the x loop.
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < bytes_per_line; ++x) {
                // The padding column is written as 0 without asking font_pixel for a column
                // outside the picture.
                const std::uint8_t pixel = x < font_width ? font_pixel(x, y) : 0;
                const bool border = pixel == 255;
                // Border pixels (255) become 255, 255, 0 over the three planes; other non-zero
                // pixels become white, and zero stays black.
                put_pcx_byte(b, border ? (plane < 2 ? 255 : 0) : (pixel ? 255 : 0));
            }
        }
    }
    return b;
}

bytes pcx_all_black() {
    bytes b = pcx_font_8bit();
    // The pixels start at byte 128 as pairs of run byte and value, so the values sit at 129, 131
    // and so on. Run lengths and palette stay as they were, which leaves the picture well formed
    // but without a box.
    for (std::size_t i = 129; i < b.size() - 769; i += 2) {
        b[i] = 0;
    }
    return b;
}

std::vector<file_case> pcx_cases() {
    const bytes good = pcx_font_8bit();
    // The last 769 bytes are the palette block: one marker byte and 256 colours of 3 bytes.
    const std::size_t pixels_end = good.size() - 769;
    // A null fault marks a file that must pass. The sizes in the header are inclusive corners:
    // with xmin 0, an xmax of 65535 means 65536 columns.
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

TEST(pcx_font_check, refuses_each_damage_for_its_reason) {
    for (const file_case &c : pcx_cases()) {
        const char *fault = find_pcx_font_fault(view(c.file), font_image_bounds);
        // EXPECT_STREQ takes two null pointers as equal and null as different from any text, so
        // this one check covers both passed and refused files.
        EXPECT_STREQ(fault, c.fault) << c.name;
    }
}

TEST(pcx_font_check, every_file_it_passes_loads_as_a_font_of_two_glyphs) {
    const scratch_folder folder;
    for (const file_case &c : pcx_cases()) {
        if (c.fault != nullptr) {
            continue;
        }
        FONT *font_read =
            load_bitmap_font(folder.write("font.pcx", c.file).c_str(), nullptr, nullptr);
        // Fatal, because the lines below use the font.
        ASSERT_NE(font_read, nullptr) << c.name;
        EXPECT_EQ(text_height(font_read), glyph_size - 1) << c.name;
        // The importer numbers glyphs from the space character, so two glyphs end at ' ' + 1.
        EXPECT_EQ(get_font_range_end(font_read, 0), ' ' + 1) << c.name;  // the last one
        destroy_font(font_read);
    }
}

TEST(pcx_font_check, the_glyph_search_follows_the_importer_corner_rule) {
    // A full box of border colour has no corner with a free pixel inside it.
    bytes b = pcx_font_8bit();
    // Same value positions as in pcx_all_black, this time filled with the border index 255.
    for (std::size_t i = 129; i < b.size() - 769; i += 2) {
        b[i] = 255;
    }
    EXPECT_STREQ(find_pcx_font_fault(view(b), font_image_bounds), "no glyph in the font picture");
}

}  // namespace
