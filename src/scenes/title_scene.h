// The title and its START/EXIT menu.
#pragma once

struct title_scene {
    static void init();
    static bool is_done();
    static void update();
    static void draw();
};

extern int menu_choice;  // 0 START, 1 EXIT
extern int menu_delay;   // steps left before the scene may end after a choice

// START was chosen in the menu; the game loop clears it after the game that
// choice starts.
extern bool start_flag;
