// The puzzle itself: the board on screen, the arrows that move the player's
// piece, and the pop-up a bump raises.
#pragma once

#include "puzzle/board.h"

#include <cstdio>

// Its operations live in files of their own: puzzle_scene.cpp (init,
// is_done), puzzle_update.cpp, puzzle_draw.cpp.
struct puzzle_scene {
    static void init();
    static bool is_done();
    static void update();
    static void draw();
};

// What init does after seeding the random numbers from the clock: a new
// game, its board written to `board_log`. The fuzzer seeds from its input
// and keeps the log out of its output.
void start_puzzle_game(std::FILE *board_log);

// The game being played, alive for the whole program; every start of the
// scene sets it up anew.
extern board_grid board;
extern int player_piece;  // the piece the arrow keys move
// How far the game has gone. Once every piece within reach is greeted, the
// last greeting's pop-up stays up to be read like every other; the next Space
// press closes it, and the game ends when that Space is let go, since the
// final score leaves at once on a Space still held.
enum class game_progress { playing, won, closing };
extern game_progress progress;

// The latches of the two arrows only the puzzle reads, as those in game.h.
extern bool left_latch;
extern bool right_latch;
