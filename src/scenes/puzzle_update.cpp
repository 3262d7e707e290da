// One step of play: Escape, the pop-up, then the arrow keys.
#include "puzzle/board.h"
#include "puzzle/moves.h"
#include "puzzle/popup.h"
#include "puzzle/reachability.h"
#include "scenes/puzzle_scene.h"
#include "shell/game.h"
#include "shell/key_latch.h"

namespace {

void handle_arrow(int key_code, bool &latch, int row_step, int column_step) {
    if (progress != game_progress::playing) {
        return;  // an arrow before this one won the game: nothing moves or counts after it
    }
    if (!fresh_press(key_code, latch)) {
        return;
    }
    const move_result result = push_piece(board, player_piece, row_step, column_step);
    if (result.outcome == move_outcome::slid) {
        ++score;
    } else if (result.outcome == move_outcome::bumped) {
        show_random_message();
        if (greet_piece(result.bumped_piece)) {
            progress = game_progress::won;
        }
    }
}

}  // namespace

void puzzle_scene::update() {
    // The one key whose press leaves its latch: the scene ends anyway.
    if (fresh_press_leaving_latch(KEY_ESC, esc_latch)) {
        quit_flag = true;
    }
    if (message_shown) {
        // The board is frozen under the pop-up: only Space is read.
        if (fresh_press(KEY_SPACE, space_latch)) {
            if (progress == game_progress::won) {
                progress = game_progress::closing;
            } else {
                switch_or_dismiss_popup();
            }
        } else if (progress == game_progress::closing && !space_latch) {
            done_flag = true;  // the closing Space is up: on to the final score
        }
        return;
    }
    handle_arrow(KEY_UP, up_latch, -1, 0);
    handle_arrow(KEY_DOWN, down_latch, 1, 0);
    handle_arrow(KEY_LEFT, left_latch, 0, -1);
    handle_arrow(KEY_RIGHT, right_latch, 0, 1);
}
