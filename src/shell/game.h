// kestrelle: the state every scene shares, and the scenes themselves.
#pragma once

#include <allegro.h>

#include <atomic>
#include <cstdint>

// ---------------------------------------------------------------------------
// Screen and timing
// ---------------------------------------------------------------------------

constexpr int screen_width = 1024;
constexpr int screen_height = 768;
constexpr int screen_color_depth = 32;
constexpr int logic_steps_per_second = 60;

// As the background colour of a text: the glyphs alone are drawn.
constexpr int transparent = -1;

// ---------------------------------------------------------------------------
// Shared game state: made once at start-up, alive until the process ends
// ---------------------------------------------------------------------------

extern BITMAP *buffer;            // back buffer, 1024 by 768
extern BITMAP *sprite_sheet;      // the piece tiles
extern FONT *game_font;           // captions, menu and score lines
extern SAMPLE *background_sound;  // loops during a puzzle game; may be null
extern int color_black;
extern int color_white;

// Logic steps due and not yet run: the timer thread adds, the runner takes.
extern std::atomic<std::int32_t> ticks;

extern bool quit_flag;   // the current scene ends; the program too after the title
extern bool done_flag;   // the current scene has run to its end
extern bool start_flag;  // START was chosen in the title menu

// Key latches: true while a press has been acted on and not yet released,
// so that a held key acts once.
extern bool esc_latch;
extern bool space_latch;
extern bool left_latch;
extern bool right_latch;
extern bool up_latch;
extern bool down_latch;

// ---------------------------------------------------------------------------
// Start-up and sound
// ---------------------------------------------------------------------------

void init_game();
void init_sound();
void timer_tick();
void start_background_sound();
void stop_background_sound();

// ---------------------------------------------------------------------------
// Scenes: each offers the four operations that run_scene drives
// ---------------------------------------------------------------------------

struct intro_scene {
    static void init();
    static bool is_done();
    static void update();
    static void draw();
};

struct title_scene {
    static void init();
    static bool is_done();
    static void update();
    static void draw();
};

struct puzzle_scene {
    static void init();
    static bool is_done();
    static void update();
    static void draw();
};

struct score_scene {
    static void init();
    static bool is_done();
    static void update();
    static void draw();
};
