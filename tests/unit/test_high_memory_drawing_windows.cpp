// Drawing into a bitmap whose rows lie above 4 GB, where 64-bit Windows
// often puts memory: long is 32 bits wide there, and a library that keeps a
// pixel address in one draws somewhere else or crashes (Wine keeps its heap
// below 4 GB, so only a bitmap placed high on purpose shows it). The text
// of both fonts, the sprites and a flood fill must come out as they do in
// an ordinary bitmap.
#include "shell/game.h"

#include <gtest/gtest.h>

#include <winalleg.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int side = 128;  // 32-bit pixels: the whole bitmap spans 64 KB
constexpr std::size_t row_bytes = side * 4;

// Memory for `side` rows at an address whose lower 32 bits are 0: a pointer
// cut to 32 bits then points into the lowest 64 KB, which Windows never
// maps, and the cut shows as a crash rather than a stray write.
std::uint8_t *reserve_high_rows() {
    for (std::uintptr_t address = std::uintptr_t{0x7ff0} << 32; address >= std::uintptr_t{1} << 36;
         address -= std::uintptr_t{0x10} << 32) {
        void *memory = VirtualAlloc(reinterpret_cast<void *>(address), row_bytes * side,
                                    MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (memory != nullptr) {
            return static_cast<std::uint8_t *>(memory);
        }
    }
    return nullptr;
}

// The picture under test: text in the library's font and the game's, a
// tile from the sprite sheet (masked_blit), a tile drawn as a sprite, and a
// flood fill.
void draw_scene(BITMAP *target, BITMAP *sheet, BITMAP *tile, FONT *game_text) {
    clear_to_color(target, makecol(20, 40, 60));
    rectfill(target, 90, 90, 127, 127, makecol(0, 0, 0));
    textout_ex(target, font, "Hi 4GB", 2, 2, makecol(255, 255, 0), -1);
    textout_ex(target, game_text, "42", 2, 12, -1, -1);
    masked_blit(sheet, target, 0, 0, 10, 50, 60, 40);
    draw_sprite(target, tile, 70, 60);
    floodfill(target, 100, 120, makecol(200, 0, 100));
}

// Draws the scene into the high rows and into an ordinary bitmap; exits
// with 0 when every pixel agrees, 1 when some differ. Run as a child
// process: without the library's fix it dies drawing.
[[noreturn]] void draw_high_and_compare() {
    BITMAP *sheet = load_bitmap("bmp/spritesheet.bmp", nullptr);
    FONT *game_text = load_bitmap_font("bmp/font.pcx", nullptr, nullptr);
    BITMAP *tile = create_bitmap(100, 100);
    BITMAP *ordinary = create_bitmap(side, side);
    BITMAP *high = create_bitmap(side, side);
    std::uint8_t *rows = reserve_high_rows();
    if (sheet == nullptr || game_text == nullptr || tile == nullptr || ordinary == nullptr ||
        high == nullptr || rows == nullptr) {
        std::fprintf(stderr, "set-up failed%s\n",
                     rows == nullptr ? ": no memory could be reserved above 4 GB" : "");
        std::exit(2);
    }
    blit(sheet, tile, 100, 0, 0, 0, 100, 100);
    std::fprintf(stderr, "rows at %p\n", static_cast<void *>(rows));
    for (int y = 0; y < side; ++y) {
        high->line[y] = rows + y * row_bytes;
    }
    draw_scene(ordinary, sheet, tile, game_text);
    // Each part left its mark: the yellow text, the game font's white, the
    // fill's colour.
    for (const int colour : {makecol(255, 255, 0), makecol(255, 255, 255), makecol(200, 0, 100)}) {
        int found = 0;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                found += getpixel(ordinary, x, y) == colour;
            }
        }
        if (found == 0) {
            std::fprintf(stderr, "the scene lacks the colour %06x\n", colour);
            std::exit(3);
        }
    }
    draw_scene(high, sheet, tile, game_text);

    int differing_rows = 0;
    for (int y = 0; y < side; ++y) {
        differing_rows += std::memcmp(high->line[y], ordinary->line[y], row_bytes) != 0;
    }
    std::fprintf(stderr, "%d rows differ\n", differing_rows);
    std::exit(differing_rows == 0 ? 0 : 1);
}

}  // namespace

TEST(high_memory_drawing, text_sprites_and_fills_come_out_as_in_low_memory) {
    EXPECT_EXIT(draw_high_and_compare(), testing::ExitedWithCode(0), "rows at .*\n0 rows differ");
}
