// The committed sprite sheet (bmp/spritesheet.bmp) as the game's library loads it.
#include "support/layout.h"

#include <allegro.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

using expected_layout::sheet_columns;
using expected_layout::sheet_rows;
using expected_layout::tile_size;

struct loaded_sheet {
    BITMAP *bitmap = load_bitmap("bmp/spritesheet.bmp", nullptr);
    ~loaded_sheet() {
        if (bitmap) destroy_bitmap(bitmap);
    }
};

int colour_distance(int a, int b) {
    return std::abs(getr(a) - getr(b)) + std::abs(getg(a) - getg(b)) + std::abs(getb(a) - getb(b));
}

}  // namespace

TEST(sprite_sheet_file, holds_two_rows_of_five_hundred_pixel_tiles) {
    loaded_sheet sheet;
    ASSERT_NE(sheet.bitmap, nullptr);
    EXPECT_EQ(sheet.bitmap->w, sheet_columns * tile_size);
    EXPECT_EQ(sheet.bitmap->h, sheet_rows * tile_size);
}

TEST(sprite_sheet_file, every_tile_has_a_mask_border_and_rounded_corners) {
    loaded_sheet sheet;
    ASSERT_NE(sheet.bitmap, nullptr);
    const int mask = bitmap_mask_color(sheet.bitmap);
    ASSERT_EQ(mask, makecol(255, 0, 255));
    // Outer corners, the middle of each edge of the border, and a point just
    // inside the corner of the square that rounding leaves uncovered.
    const int see_through[][2] = {{0, 0},  {99, 0},  {0, 99},  {99, 99}, {50, 1},
                                  {1, 50}, {98, 50}, {50, 98}, {7, 7},   {92, 92}};
    for (int piece = 0; piece < 10; ++piece) {
        const int left = (piece % sheet_columns) * tile_size;
        const int top = (piece / sheet_columns) * tile_size;
        for (const auto &p : see_through)
            EXPECT_EQ(getpixel(sheet.bitmap, left + p[0], top + p[1]), mask)
                << "piece " << piece << " at (" << p[0] << ", " << p[1] << ")";
    }
}

TEST(sprite_sheet_file, every_tile_is_solid_inside_and_has_its_own_colour) {
    loaded_sheet sheet;
    ASSERT_NE(sheet.bitmap, nullptr);
    const int mask = bitmap_mask_color(sheet.bitmap);
    std::vector<int> bodies;
    for (int piece = 0; piece < 10; ++piece) {
        const int left = (piece % sheet_columns) * tile_size;
        const int top = (piece / sheet_columns) * tile_size;
        int holes = 0;
        for (int y = 12; y < 88; ++y)
            for (int x = 12; x < 88; ++x)
                holes += getpixel(sheet.bitmap, left + x, top + y) == mask;
        EXPECT_EQ(holes, 0) << "piece " << piece;

        // Left of the figure, on the face below the bevel.
        const int body = getpixel(sheet.bitmap, left + 16, top + 50);
        const int brightest = std::max(getr(body), std::max(getg(body), getb(body)));
        EXPECT_GE(brightest, 100) << "piece " << piece << " is too dark against the black board";
        bodies.push_back(body);
    }
    for (int a = 0; a < 10; ++a)
        for (int b = a + 1; b < 10; ++b)
            EXPECT_GE(colour_distance(bodies[a], bodies[b]), 60)
                << "pieces " << a << " and " << b << " look alike";
}

TEST(sprite_sheet_file, every_tile_shows_a_figure_in_a_contrasting_colour) {
    loaded_sheet sheet;
    ASSERT_NE(sheet.bitmap, nullptr);
    for (int piece = 0; piece < 10; ++piece) {
        const int left = (piece % sheet_columns) * tile_size;
        const int top = (piece / sheet_columns) * tile_size;
        const int body = getpixel(sheet.bitmap, left + 16, top + 50);
        // Figures stand about 56 pixels tall in the middle of the tile: count
        // the rows of that band that hold a pixel far from the body colour.
        int rows_with_figure = 0;
        for (int y = 20; y < 80; ++y) {
            bool found = false;
            for (int x = 30; x < 70 && !found; ++x)
                found = colour_distance(getpixel(sheet.bitmap, left + x, top + y), body) > 250;
            rows_with_figure += found;
        }
        EXPECT_GE(rows_with_figure, 45) << "piece " << piece;
    }
}
