"""The Windows build played under Wine as the Linux game is played: the
caption and the title exactly as drawn, a puzzle game whose 17-line setup
log reaches standard output and whose board, slide, bump and pop-up show
exactly as on Linux, Escape back to the title, and EXIT with status 0."""
import unittest

from harness.session import setups_logged
from puzzle_play import PuzzleTestCase
from windows_case import FIRST_FRAME, WindowsGame


class PlayTest(WindowsGame, PuzzleTestCase):
    def test_caption_title_a_game_and_exit(self):
        game = self.launch()
        self.wait_for_frame(self.caption, "caption as drawn", FIRST_FRAME, game)
        self.skip_caption(game)
        self.slide_and_bump(game)
        self.leave_puzzle(game)
        self.press_until("down", lambda image: image == self.title_exit,
                         "title with EXIT selected", game)
        self.press_until("space", lambda image: image != self.title_exit, "blink after EXIT",
                         game)
        self.assertEqual(game.exit_within(5 + game.exit_allowance), 0, "exit status after EXIT")
        self.assertEqual(game.left_behind(), [], "processes left behind")
        game.stop()  # collects the last output
        self.assertEqual(len(game.stdout_lines()), 17 * setups_logged(game),
                         "only the setup logs on standard output")


if __name__ == "__main__":
    unittest.main()
