// The committed font (bmp/font.pcx) as the game's library loads and draws it.
#include <allegro.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

struct loaded_font {
    FONT *font = load_bitmap_font("bmp/font.pcx", nullptr, nullptr);
    ~loaded_font() {
        if (font) destroy_font(font);
    }
};

// Pixel values drawn by one call of textout_ex into a bitmap prefilled with paper.
std::set<int> colours_of_text(FONT *font, const char *text, int colour, int background, int paper) {
    BITMAP *canvas = create_bitmap(text_length(font, text) + 8, text_height(font) + 8);
    clear_to_color(canvas, paper);
    textout_ex(canvas, font, text, 4, 4, colour, background);
    std::set<int> seen;
    for (int y = 0; y < canvas->h; ++y)
        for (int x = 0; x < canvas->w; ++x)
            seen.insert(getpixel(canvas, x, y));
    destroy_bitmap(canvas);
    return seen;
}

}  // namespace

TEST(font_file, loads_as_a_monochrome_font_about_sixteen_pixels_high) {
    loaded_font f;
    ASSERT_NE(f.font, nullptr);
    EXPECT_TRUE(is_mono_font(f.font));
    EXPECT_GE(text_height(f.font), 14);
    EXPECT_LE(text_height(f.font), 18);
}

TEST(font_file, covers_printable_ascii_with_a_visible_glyph_for_each_character) {
    loaded_font f;
    ASSERT_NE(f.font, nullptr);
    ASSERT_EQ(get_font_ranges(f.font), 1);
    EXPECT_EQ(get_font_range_begin(f.font, 0), 32);
    EXPECT_EQ(get_font_range_end(f.font, 0), 126);

    const int white = makecol(255, 255, 255), black = makecol(0, 0, 0);
    EXPECT_GT(text_length(f.font, " "), 0);
    for (int ch = 33; ch <= 126; ++ch) {
        const std::string text(1, static_cast<char>(ch));
        // A glyph grabbed from the wrong place in the grid comes out blank or
        // as a neighbour's: each must have ink, and its own width.
        EXPECT_EQ(colours_of_text(f.font, text.c_str(), white, -1, black).count(white), 1u)
            << "'" << text << "'";
        EXPECT_GE(text_length(f.font, text.c_str()), 4) << "'" << text << "'";
        EXPECT_LE(text_length(f.font, text.c_str()), 14) << "'" << text << "'";
    }
    // Proportional: a narrow letter is narrower than a wide one.
    EXPECT_LT(text_length(f.font, "i"), text_length(f.font, "m"));
}

TEST(font_file, draws_in_the_colours_the_caller_asks_for) {
    loaded_font f;
    ASSERT_NE(f.font, nullptr);
    const int white = makecol(255, 255, 255), black = makecol(0, 0, 0),
              grey = makecol(128, 128, 128);
    // The selected menu entry: black on a white box.
    EXPECT_EQ(colours_of_text(f.font, "kestrelle", black, white, grey),
              (std::set<int>{black, white, grey}));
    // Captions: glyphs alone, in any colour.
    const int gold = makecol(250, 200, 40);
    EXPECT_EQ(colours_of_text(f.font, " START ", gold, -1, grey), (std::set<int>{gold, grey}));
}
