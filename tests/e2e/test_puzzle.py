"""The puzzle as a player meets it: the board, a slide, a bump and its
pop-up, and Escape back to the title."""
import unittest

from puzzle_play import PuzzleTestCase


class PuzzleTest(PuzzleTestCase):
    def test_board_slide_bump_and_popup(self):
        game = self.launch()
        self.skip_caption(game)
        self.slide_and_bump(game)
        self.leave_puzzle(game)
        self.quit_from_title(game)


if __name__ == "__main__":
    unittest.main()
