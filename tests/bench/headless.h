// The graphics library started with no system driver: 32-bit colour, the back
// buffer, a memory bitmap standing in for the screen, the sprite sheet and the
// game font, as start-up leaves them.
#pragma once

// Starts everything; returns false if the library itself would not start.
bool start_headless();

// Whether the sprite sheet and the font are the game's own files or the
// stand-ins made when a file is missing.
bool real_sprite_sheet_loaded();
bool real_font_loaded();
