// The puzzle scene's own state, its start and its end.
#include "puzzle/board.h"
#include "puzzle/popup.h"
#include "puzzle/reachability.h"
#include "scenes/puzzle_scene.h"
#include "shell/game.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

board_grid board;
int player_piece = 0;
game_progress progress = game_progress::playing;
bool left_latch = true;
bool right_latch = true;

void puzzle_scene::init() {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    start_puzzle_game(stdout);
}

void start_puzzle_game(std::FILE *board_log) {
    score = 0;
    // Up and Down keep what the title scene left in them.
    esc_latch = true;
    space_latch = true;
    left_latch = true;
    right_latch = true;
    quit_flag = false;
    done_flag = false;
    progress = game_progress::playing;
    message_shown = false;
    player_piece = set_up_board(board, board_log);
    // The game is won once every piece the player's piece can reach is greeted.
    pieces_to_greet = reachable_pieces(board, player_piece);
}

bool puzzle_scene::is_done() {
    return quit_flag || done_flag;
}
