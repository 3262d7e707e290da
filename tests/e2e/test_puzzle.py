"""The puzzle as a player meets it: the board, a slide, a bump and its
pop-up, and Escape back to the title."""
import unittest

from harness import puzzle_play as play
from harness.case import RealGameTestCase


class PuzzleTest(RealGameTestCase):
    def test_board_slide_bump_and_popup(self):
        game = self.launch()
        self.reach_title(game)
        play.slide_and_bump(self, game)
        self.leave_puzzle(game)
        self.quit_from_title(game)


if __name__ == "__main__":
    unittest.main()
