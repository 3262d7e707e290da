// The pop-up text drawer on the real back buffer, and drawn the same
// whatever text encoding the library uses: the drawer copies plain ASCII
// straight through only where the encoding keeps it as it is.
#include "support/headless.h"
#include "puzzle/messages.h"
#include "puzzle/wrapped_text.h"
#include "text_pixels.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Paints the back buffer with a colour no drawing uses, and returns it.
int smear() {
    smear_buffers();
    return getpixel(buffer, 0, 0);
}

TEST(wrapped_text_drawing, width_zero_draws_nothing) {
    const int untouched = smear();
    draw_wrapped_text(messages[9], 100, 100, 0);
    draw_wrapped_text("", 0, 0, 0);
    EXPECT_EQ(pixels_other_than(buffer, untouched), 0);
}

// Each line is drawn at (x, y + 10k), white on black, and nothing else is
// touched: not the 2-pixel gaps, not the cells after a line's end.
TEST(wrapped_text_drawing, lines_land_ten_pixels_apart) {
    const std::string text_9 = messages[9];
    struct drawing_case {
        const char *name;
        std::string text;
        unsigned width;
        std::vector<std::string> drawn;  // "" for a line that is skipped
    };
    const drawing_case cases[] = {
        {"empty text: one black cell", "", 100, {" "}},
        {"text 2", messages[2], 100, {"Duis pharetra consequat dui. "}},
        {"text 9",
         text_9,
         100,
         {text_9.substr(0, 98), text_9.substr(99, 94), text_9.substr(194) + " "}},
        {"hard cut", "abcdefghij", 4, {"abcd", "efgh", "ij "}},
        {"newline within the width", "ab\ncd", 10, {"ab", "cd "}},
        {"line starting with a space", "abc  de", 3, {"abc", " de"}},
        {"leading newline: empty line, next one lower", "\nab", 10, {"", "ab "}},
        {"newline after newline", "a\n\nb", 10, {"a", "", "b "}},
        {"other control characters drawn blank", "a\tb\x01", 10, {"a b  "}},
        // Drawn lines in UTF-8, the library's encoding: each byte one cell.
        {"high half: Latin-1 letters, C1 and no-break space blank",
         "\xE9t\xE9\x85\xA0!",
         10,
         {"\xC3\xA9t\xC3\xA9  ! "}},
        {"high half: the width counts bytes",
         "\xE9\xE9\xE9\xE9\xE9",
         2,
         {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9", "\xC3\xA9 "}},
    };
    const int x = 40;
    const int y = 30;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char> caller_text(c.text.begin(), c.text.end());
        caller_text.push_back('\0');
        const int untouched = smear();
        draw_wrapped_text(caller_text.data(), x, y, c.width);

        int drawn_pixels = 0;
        for (std::size_t k = 0; k < c.drawn.size(); ++k) {
            EXPECT_TRUE(text_drawn_at(buffer, x, y + 10 * static_cast<int>(k), c.drawn[k]));
            drawn_pixels += text_length(font, c.drawn[k].c_str()) * glyph_size;
        }
        EXPECT_EQ(pixels_other_than(buffer, untouched), drawn_pixels);
        EXPECT_EQ(std::string(caller_text.data()), c.text) << "the caller's text changed";
    }
}

}  // namespace

namespace {

bool same_pixels(BITMAP *a, BITMAP *b) {
    for (int y = 0; y < a->h; ++y) {
        if (std::memcmp(a->line[y], b->line[y], static_cast<std::size_t>(a->w) * 4) != 0) {
            return false;
        }
    }
    return true;
}

TEST(wrapped_text_encodings, every_encoding_draws_the_same_pixels) {
    // Plain ASCII, a Latin-1 letter, a control character and a hard cut.
    const char text[] = "Duis pharetra \xE9t\xE9 consequat\tdui. abcdefghijklmnopqrstuvwxyz";
    BITMAP *expected = create_bitmap(screen_width, screen_height);

    set_uformat(U_UTF8);
    smear_buffers();
    draw_wrapped_text(text, 8, 8, 20);
    blit(buffer, expected, 0, 0, 0, 0, screen_width, screen_height);

    for (const int format : {U_ASCII, U_UNICODE}) {
        SCOPED_TRACE(format == U_ASCII ? "plain ASCII" : "16-bit Unicode");
        set_uformat(format);
        smear_buffers();
        draw_wrapped_text(text, 8, 8, 20);
        EXPECT_TRUE(same_pixels(buffer, expected));
    }
    set_uformat(U_UTF8);
    destroy_bitmap(expected);
}

}  // namespace
