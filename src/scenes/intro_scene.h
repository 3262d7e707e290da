// The intro: the caption that opens the game.
#pragma once

#include <cstdint>

struct intro_scene {
    static void init();
    static bool is_done();
    static void update();
    static void draw();
};

// Logic steps since the intro began; only the intro's init and update touch
// it.
extern std::int32_t intro_timer;
