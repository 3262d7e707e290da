// The puzzle itself: the board on screen, the arrows that move the player's
// piece, and the pop-up a bump raises.
#pragma once

#include "puzzle/board.h"

// Its operations live in files of their own: puzzle_scene.cpp (init,
// is_done), puzzle_update.cpp, puzzle_draw.cpp.
struct puzzle_scene {
    static void init();
    static bool is_done();
    static void update();
    static void draw();
};

// The game being played, alive for the whole program; every start of the
// scene sets it up anew.
extern board_grid board;
extern int player_piece;  // the piece the arrow keys move

// The latches of the two arrows only the puzzle reads, as those in game.h.
extern bool left_latch;
extern bool right_latch;
