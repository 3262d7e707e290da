// Start-up: the library, sound, input, the 60 Hz tick, the display and the
// resources every scene relies on.
#include "files/data_files.h"
#include "shell/data_folder.h"
#include "shell/fine_timer.h"
#include "shell/game.h"
#include "shell/startup_failure.h"
#include "shell/switch_away.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr const char sprite_sheet_path[] = "bmp/spritesheet.bmp";
constexpr const char font_path[] = "bmp/font.pcx";
// Where the game looked for its data, when no folder it looked in held it.
std::string data_search;

// A missing or damaged data file ends start-up with its fault, and with
// where the game looked when it found no data folder at all.
[[noreturn]] void stop_loading(const char *path, const std::string &fault) {
    stop_start_up_loading(path, data_search.empty() ? fault : fault + "\n" + data_search);
}

// Without a display (or another system driver) nothing else can start, and
// every later library call would crash, so stop here with the reason.
void start_library() {
    if (allegro_init() != 0) {
        const std::string reason = graphics_failure_reason(std::getenv("DISPLAY"), allegro_error);
        std::fprintf(stderr, "kestrelle: cannot start the graphics system: %s\n", reason.c_str());
        std::exit(startup_failure_status);
    }
}

void install_input_and_tick() {
    run_start_up_step("Error installing the keyboard", install_keyboard);
    install_mouse();  // no mouse is fine: its buttons then never read as pressed
    hold_fine_timer();
    run_start_up_step("Error installing the timer", install_timer);
    run_start_up_step("Error installing the game tick", [] {
        return install_int_ex(timer_tick, BPS_TO_TIMER(logic_steps_per_second));
    });
}

// Full screen as asked; a window of the same size where full screen is refused.
void set_video_mode() {
    if (set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, screen_width, screen_height, 0, 0) == 0) {
        return;
    }
    // The reason the window too was refused, when it is.
    run_start_up_step("Error setting the 1024x768 video mode", [] {
        return set_gfx_mode(GFX_AUTODETECT_WINDOWED, screen_width, screen_height, 0, 0);
    });
}

void create_back_buffer() {
    clear_library_error();
    buffer = create_bitmap(screen_width, screen_height);
    if (buffer == nullptr) {
        stop_start_up("Error creating the back buffer");
    }
}

// A puzzle with invisible pieces is not a game: refuse to start without the
// whole sheet of tiles. A damaged file can crash the library's loader, so
// the loader sees only a file that passed its check.
void load_sprite_sheet() {
    const std::string fault = find_sprite_sheet_file_fault(sprite_sheet_path);
    if (!fault.empty()) {
        stop_loading(sprite_sheet_path, fault);
    }
    sprite_sheet = load_bitmap(sprite_sheet_path, nullptr);
    if (sprite_sheet == nullptr) {
        stop_loading(sprite_sheet_path, "the library could not read the picture");
    }
}

void load_game_font() {
    const std::string fault = find_font_file_fault(font_path);
    if (!fault.empty()) {
        stop_loading(font_path, fault);
    }
    game_font = load_bitmap_font(font_path, nullptr, nullptr);
    if (game_font == nullptr) {
        stop_loading(font_path, "the library could not read it as a font");
    }
}

}  // namespace

void init_game() {
    data_search = enter_data_folder();  // before the tune is loaded
    start_library();
    init_sound();
    set_color_depth(screen_color_depth);
    install_input_and_tick();
    set_video_mode();
    pause_when_away();
    color_black = makecol(0, 0, 0);
    color_white = makecol(255, 255, 255);
    create_back_buffer();
    load_sprite_sheet();
    load_game_font();
}

void timer_tick() {
    ticks.fetch_add(1);
}
