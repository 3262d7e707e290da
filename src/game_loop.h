// The order of the scenes over the life of the program.
#pragma once

#include "scenes/intro_scene.h"
#include "scenes/puzzle_scene.h"
#include "scenes/score_scene.h"
#include "scenes/title_scene.h"
#include "shell/game.h"
#include "shell/scene_runner.h"

// The stage runs scenes and switches the background sound. The game plays on
// the live stage; a test can pass a stage of its own that records the order.
struct live_stage {
    template <class scene>
    void run(scene s) {
        run_scene(s);
    }
    void start_sound() { start_background_sound(); }
    void stop_sound() { stop_background_sound(); }
};

// Intro once, then title, puzzle and (after a won game) the final score, until
// the title scene ends with quit_flag raised or a stop is requested. Returns
// the exit status.
template <class stage>
int run_game_loop(stage &on) {
    on.run(intro_scene{});
    while (!stop_requested()) {
        on.run(title_scene{});
        if (quit_flag || stop_requested()) {
            return 0;
        }
        on.start_sound();
        on.run(puzzle_scene{});
        on.stop_sound();
        if (done_flag && !stop_requested()) {
            on.run(score_scene{});
        }
        quit_flag = false;
        done_flag = false;
        start_flag = false;
    }
    return 0;
}
