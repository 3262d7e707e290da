// The final score, after a won game.
#pragma once

#include <cstddef>

struct score_scene {
    static void init();
    static bool is_done();
    static void update();
    static void draw();
};

// "score:" and the longest 32-bit number, "-2147483648", with the NUL.
constexpr std::size_t score_text_size = 18;

// The score line, formatted anew in every frame just before it is drawn.
extern char score_text[score_text_size];
