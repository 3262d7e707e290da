// The expected frames against the regions the end-to-end tests look at: a
// region that missed its text, or lit text where a test expects black, would
// make those looks tell the wrong scene.
#include "scene_frames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

int lit_inside(BITMAP *frame, const screen_region &r) {
    int count = 0;
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            count += getpixel(frame, x, y) != makecol(0, 0, 0) ? 1 : 0;
        }
    }
    return count;
}

struct region_case {
    const char *frame;
    std::vector<const char *> lit;   // each holds text, and together all of it
    std::vector<const char *> dark;  // each holds none
};

}  // namespace

TEST(expected_frames, regions_hold_what_each_frame_draws) {
    const region_case cases[] = {
        {"intro", {"intro_caption"}, {"title_name", "title_menu", "below_menu", "top_rows"}},
        {"title start", {"title_name", "title_menu"}, {"below_menu", "top_rows"}},
        {"title exit", {"title_name", "title_menu"}, {"below_menu", "top_rows"}},
        {"message_start", {"message_start"}, {"top_rows", "below_menu"}},
    };
    for (const region_case &c : cases) {
        SCOPED_TRACE(c.frame);
        owned_bitmap frame = new_frame();
        const std::string name = c.frame;
        if (name == "intro") {
            draw_expected_intro(frame.get(), game_font);
        } else if (name == "message_start") {
            draw_expected_message_start(frame.get(), "Lorem ipsum dolor sit");
        } else {
            draw_expected_title(frame.get(), game_font, name == "title start" ? 0 : 1);
        }
        int lit_in_regions = 0;
        for (const char *region : c.lit) {
            const int lit = lit_inside(frame.get(), screen_region_named(region));
            EXPECT_GT(lit, 0) << region;
            lit_in_regions += lit;
        }
        EXPECT_EQ(lit_in_regions, lit_pixels(frame.get())) << "text outside its regions";
        for (const char *region : c.dark) {
            EXPECT_EQ(lit_inside(frame.get(), screen_region_named(region)), 0) << region;
        }
    }
}

TEST(expected_frames, message_start_is_the_first_characters_only) {
    owned_bitmap whole = new_frame();
    owned_bitmap cut = new_frame();
    draw_expected_message_start(whole.get(), "Lorem ipsum dolor sit");
    draw_expected_message_start(cut.get(), "Lorem ipsum dolo");
    EXPECT_TRUE(same_frame(whole.get(), cut.get()));
}
