// The library started with no system driver, as the unit tests, the
// benchmarks, the fuzz targets and the expected-frame drawer run the game's
// logic and drawing without a display.
#pragma once

#include "shell/game.h"

// 32-bit colour, the back buffer, a memory bitmap standing in for the screen,
// and the two colours, as start-up leaves them. False when the library would
// not start or a bitmap could not be made.
bool start_headless();

// The sprite sheet and the game font, from the data files where they are
// found (run from the top of the source tree) and otherwise stand-ins: a
// sheet of the same layout, a numbered disc on each tile, and the library's
// built-in font, which still show where and in what colour things land.
// Loads once; later calls change nothing.
void load_data_files_headless();
bool real_sprite_sheet_loaded();
bool real_font_loaded();

// Fills the back buffer and the screen stand-in with a colour that no frame
// draws, so a test can tell what a draw left untouched.
void smear_buffers();
