// The shared game state, in its state before start-up.
#include "shell/game.h"

BITMAP *buffer = nullptr;
BITMAP *sprite_sheet = nullptr;
FONT *game_font = nullptr;
SAMPLE *background_sound = nullptr;
int color_black = 0;
int color_white = 0;

std::atomic<std::int32_t> ticks{0};

bool quit_flag = false;
bool done_flag = false;
bool start_flag = false;

// Every scene's init sets the latches it reads before they are looked at.
bool esc_latch = true;
bool space_latch = true;
bool left_latch = true;
bool right_latch = true;
bool up_latch = true;
bool down_latch = true;
