// The title and its START/EXIT menu.
#include "scenes/title_scene.h"
#include "shell/game.h"
#include "shell/key_latch.h"

// ---------------------------------------------------------------------------
// State
// ---------------------------------------------------------------------------

int menu_choice = 0;
int menu_delay = 0;
bool start_flag = false;

namespace {

constexpr int choice_start = 0;
constexpr int choice_exit = 1;
constexpr int menu_delay_after_choice = 40;  // logic steps the choice blinks for
constexpr int menu_delay_black_below = 10;   // the last nine of them show nothing

constexpr char title_text[] = "kestrelle";
constexpr int title_right_x = 700;
constexpr int title_y = 40;
constexpr int menu_x = 310;
constexpr int start_y = 420;
constexpr int exit_y = 440;

// One space either side makes the white box a cell wider than the word.
constexpr char start_idle[] = " Start ";
constexpr char start_selected[] = " START ";
constexpr char exit_idle[] = " Exit ";
constexpr char exit_selected[] = " EXIT ";

void toggle_choice() {
    menu_choice = menu_choice == choice_start ? choice_exit : choice_start;
}

void choose_selected_entry() {
    if (menu_choice == choice_start) {
        start_flag = true;
    } else {
        quit_flag = true;
    }
    menu_delay = menu_delay_after_choice;
}

void draw_entry(const char *idle, const char *selected, int y, bool is_selected, int white) {
    if (!is_selected) {
        textout_ex(buffer, game_font, idle, menu_x, y, white, transparent);
    } else if (menu_delay % 2 == 0) {  // blinks while the choice counts down
        textout_ex(buffer, game_font, selected, menu_x, y, color_black, white);
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// Operations
// ---------------------------------------------------------------------------

void title_scene::init() {
    menu_delay = 0;
    quit_flag = false;
    start_flag = false;
    menu_choice = choice_start;
    // Keys still held from the scene before act only once pressed again.
    esc_latch = true;
    space_latch = true;
    up_latch = true;
    down_latch = true;
}

bool title_scene::is_done() {
    return (quit_flag || start_flag) && menu_delay == 0;
}

void title_scene::update() {
    if (menu_delay > 0) {
        --menu_delay;  // no key is read while the choice blinks
        return;
    }

    if (fresh_press(KEY_ESC, esc_latch)) {
        quit_flag = true;
    }
    // With two entries both arrows do the same.
    if (fresh_press(KEY_UP, up_latch)) {
        toggle_choice();
    }
    if (fresh_press(KEY_DOWN, down_latch)) {
        toggle_choice();
    }
    // The one key whose press leaves its latch: the countdown it starts keeps
    // the keys unread until the scene may end.
    if (fresh_press_leaving_latch(KEY_SPACE, space_latch)) {
        choose_selected_entry();
    }
}

void title_scene::draw() {
    clear_to_color(buffer, color_black);
    if (menu_delay > 0 && menu_delay < menu_delay_black_below) {
        return;
    }
    const int white = makecol(255, 255, 255);
    textout_right_ex(buffer, game_font, title_text, title_right_x, title_y, white, transparent);
    draw_entry(start_idle, start_selected, start_y, menu_choice == choice_start, white);
    draw_entry(exit_idle, exit_selected, exit_y, menu_choice == choice_exit, white);
}
