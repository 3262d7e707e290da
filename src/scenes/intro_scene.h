// The caption that opens the game.
#pragma once

#include <cstdint>

// The four operations run_scene drives.
struct intro_scene {
    static void init();
    static bool is_done();
    static void update();
    static void draw();
};

// Update steps since the caption began; only the caption's init and update
// touch it.
extern std::int32_t intro_timer;
