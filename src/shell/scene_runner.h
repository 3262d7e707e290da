// Drives one scene at a fixed 60 steps per second, drawing as often as it can.
#pragma once

#include "shell/game.h"
#include "shell/stop_request.h"
#include "shell/switch_away.h"

// A scene is a type with four static operations, the same for every scene
// (src/scenes): init, is_done, update, draw.
// A stop request from outside (or Alt+F4) ends any scene as its own end
// test would. While the player has switched to another program the scene
// waits, neither stepped nor drawn.
// Every due tick is served before the frame is drawn, so logic speed does not
// depend on drawing speed; there is deliberately no frame cap.
//
// The benchmarks count this loop from outside: their probe
// (tests/bench/probe/step_probe.cpp) takes each call of poll_mouse for one logic
// step and each blit to the screen for one frame. A second call of either
// per step or per frame would skew their figures.
// Alt+F4 closes the game as the window's close button does. No system turns
// it into that close for the game: on Windows the library's window answers
// every system key itself, once the keyboard is installed, so that it never
// reaches the default handler that would make it a close; in full screen on
// X no window manager sees it. So the runner reads it, once a step, whatever
// the scene.
inline void request_stop_on_alt_f4() {
    if (key[KEY_ALT] && key[KEY_F4]) {
        request_stop(close_button_request);
    }
}

template <class scene>
void run_scene(scene) {
    clear_to_color(buffer, color_black);
    scene::init();
    while (!scene::is_done() && !stop_requested()) {
        if (game_away.load()) {
            wait_while_away();
            continue;
        }
        while (ticks.load() > 0) {
            poll_mouse();
            request_stop_on_alt_f4();
            scene::update();
            ticks.fetch_sub(1);
        }
        scene::draw();
        blit(buffer, screen, 0, 0, 0, 0, screen_width, screen_height);
    }
}
