// kestrelle: the screen, the state the scenes share, and start-up.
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
// Shared game state: what more than one scene reads or writes, alive until
// the process ends. Defined here, with the value it has before start-up.
// ---------------------------------------------------------------------------

// Start-up makes these once and nothing writes them after; the scenes draw
// with them.
inline BITMAP *buffer = nullptr;        // back buffer, 1024 by 768
inline BITMAP *sprite_sheet = nullptr;  // the piece tiles: the puzzle draws them
inline FONT *game_font = nullptr;       // captions, menu and score lines
inline int color_black = 0;
inline int color_white = 0;

// Logic steps due and not yet run: the timer thread adds, the runner takes,
// and a scene's init may drop those already due.
inline std::atomic<std::int32_t> ticks{0};

// Each scene's init and update write these; its is_done and the game loop
// read them.
inline bool quit_flag = false;  // the current scene ends; the program too after the title
inline bool done_flag = false;  // the current scene has run to its end

// Key latches of the keys more than one scene reads: true while a press has
// been acted on and not yet released, so that a held key acts once. Each
// scene's init sets those it reads before they are looked at; a latch it
// leaves alone carries over from the scene before.
inline bool esc_latch = true;
inline bool space_latch = true;
inline bool up_latch = true;
inline bool down_latch = true;

// The slides made in the last puzzle game, fewer is better: the puzzle scene
// counts them, the final-score scene shows them.
inline std::int32_t score = 0;

// ---------------------------------------------------------------------------
// Start-up and sound
// ---------------------------------------------------------------------------

void init_game();
void init_sound();
void timer_tick();
void start_background_sound();
void stop_background_sound();
// The tune held where it is, and played on from there.
void pause_background_sound();
void resume_background_sound();
