// The pop-up text is drawn the same whatever text encoding the library uses:
// the drawer copies plain ASCII straight through only where the encoding
// keeps it as it is.
#include "headless.h"
#include "puzzle/wrapped_text.h"

#include <gtest/gtest.h>

#include <cstring>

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
