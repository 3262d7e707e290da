"""The puzzle as a player meets it: the board, a slide, a bump and its
pop-up, and Escape back to the title."""
import time
import unittest

import board as board_model
from puzzle_play import PuzzleTestCase

ATTEMPTS = 3  # boards on which the player's piece cannot show a slide are rare


class PuzzleTest(PuzzleTestCase):
    def test_board_slide_bump_and_popup(self):
        game = self.launch()
        self.skip_caption(game)
        for attempt in range(ATTEMPTS):
            board, frame = self.start_puzzle(game, 17 * attempt)
            self.assertTrue(board_model.outside_board_is_black(frame),
                            "the strips right of and below the board are black")
            player, board, slides, bumped, popups = self.find_player(game, board)
            if player is not None:
                self.note("player's piece %d, found with %d slide(s) and %d bump(s)"
                          % (player, slides, len(bumped)))
                if slides == 0:
                    board, slides = self.make_a_slide(game, board, player)
                if slides > 0:
                    if popups == 0:
                        self.greet_nearest(game, board, player)
                    self.leave_puzzle(game)
                    self.quit_from_title(game)
                    return
            # No way to tell the piece, or to slide it, on this board: another.
            self.leave_puzzle(game)
            time.sleep(1.0)  # the board is seeded by the clock's second
        self.fail("no board out of %d let the player's piece slide" % ATTEMPTS)

    def make_a_slide(self, game, board, player):
        for direction in board_model.DIRECTIONS:
            if board_model.outcome(board, player, direction) == "slide":
                return self.slide(game, board, player, direction), 1
        return board, 0

    def greet_nearest(self, game, board, player):
        """Bumps into the nearest piece: the pop-up comes up with one of the
        texts and the board stays as it was."""
        text, board = self.bump_nearest(game, board, player)
        presses = self.dismiss_popup(game, text, board)
        self.note("pop-up dismissed after %d Space presses" % presses)


if __name__ == "__main__":
    unittest.main()
