// What every headless test has: the library started with no system driver,
// 32-bit colour, a back buffer and a memory bitmap standing in for the screen.
#pragma once

#include "shell/game.h"
#include "support/key_state.h"

// Fills the back buffer and the screen stand-in with a colour that no frame
// draws, so a test can tell what a draw left untouched.
void smear_buffers();
