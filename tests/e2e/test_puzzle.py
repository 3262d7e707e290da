"""The puzzle as a player meets it: the board, a slide, a bump and its
pop-up, and Escape back to the title; the setup log is all the game
writes."""
import unittest

from harness import puzzle_play as play
from harness.board import SETUP_LOG_LINES
from harness.case import RealGameTestCase
from harness.session import setups_logged


class PuzzleTest(RealGameTestCase):
    def test_board_slide_bump_and_popup(self):
        game = self.launch()
        self.reach_title(game)
        play.slide_and_bump(self, game)
        self.leave_puzzle(game)
        self.quit_from_title(game)
        game.stop()  # collects the last output
        self.assertEqual(len(game.stdout_lines()), SETUP_LOG_LINES * setups_logged(game),
                         "only the setup logs on standard output")


if __name__ == "__main__":
    unittest.main()
