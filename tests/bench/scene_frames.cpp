// The scenes' own frames, each in the state its case names.
#include "frame_cases.h"

#include "puzzle/board.h"
#include "puzzle/popup.h"
#include "scenes/intro_scene.h"
#include "scenes/puzzle_scene.h"
#include "scenes/score_scene.h"
#include "scenes/title_scene.h"
#include "shell/game.h"
#include "support/key_state.h"

namespace {

// Ten pieces spread over the board: the bare replay of the puzzle copies the
// tiles of exactly these cells, in the scene's column-by-column order.
struct placed_piece {
    int piece;
    int row;
    int column;
};
constexpr placed_piece fixed_board[piece_count] = {
    {0, 0, 3}, {1, 1, 7}, {2, 2, 0}, {3, 2, 5}, {4, 3, 9},
    {5, 4, 2}, {6, 4, 6}, {7, 5, 4}, {8, 6, 1}, {9, 6, 8},
};

void set_fixed_board() {
    clear_board(board);
    for (const placed_piece &p : fixed_board) {
        board[p.row][p.column] = p.piece;
    }
    player_piece = 0;
}

void copy_to_screen() {
    blit(buffer, screen, 0, 0, 0, 0, screen_width, screen_height);
}

}  // namespace

void intro_case::prepare() {
    release_all_keys();
    intro_scene::init();
}

void intro_case::frame() {
    intro_scene::draw();
    copy_to_screen();
}

void title_idle_case::prepare() {
    release_all_keys();
    title_scene::init();
    title_scene::update();  // keys up: the latches clear
}

void title_idle_case::frame() {
    title_scene::draw();
    copy_to_screen();
}

void title_blink_case::prepare() {
    title_idle_case::prepare();
    key[KEY_SPACE] = 1;
    title_scene::update();  // START chosen: the countdown starts at 40
    release_all_keys();
    title_scene::update();  // 39: the selected entry is left out
}

void title_blink_case::frame() {
    title_scene::draw();
    copy_to_screen();
}

void puzzle_case::prepare() {
    release_all_keys();
    set_fixed_board();
    message_shown = false;
}

void puzzle_case::frame() {
    puzzle_scene::draw();
    copy_to_screen();
}

void puzzle_text9_case::prepare() {
    puzzle_case::prepare();
    message_shown = true;
    message_index = longest_message;
}

void puzzle_text9_case::frame() {
    puzzle_scene::draw();
    copy_to_screen();
}

void score_case::prepare() {
    release_all_keys();
    score_scene::init();
    score = 0;
}

void score_case::frame() {
    score_scene::draw();
    copy_to_screen();
}
