"""The Windows build played under Wine as the Linux game is played: the
intro and the title exactly as drawn, a puzzle game whose setup
log reaches standard output and whose board, slide, bump and pop-up show
exactly as on Linux, Escape back to the title, and EXIT with status 0."""
import unittest

from harness import puzzle_play as play
from harness.board import SETUP_LOG_LINES
from harness.case import RealGameTestCase
from harness.session import setups_logged
from windows_case import FIRST_FRAME, require_windows_build


class PlayTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_windows_build()
        super().setUpClass()

    def test_intro_title_a_game_and_exit(self):
        game = self.launch()
        self.assertEqual(play.play_to_exit(self, game, FIRST_FRAME), 0, "exit status after EXIT")
        self.assertEqual(game.left_behind(), [], "processes left behind")
        game.stop()  # collects the last output
        self.assertEqual(len(game.stdout_lines()), SETUP_LOG_LINES * setups_logged(game),
                         "only the setup logs on standard output")


if __name__ == "__main__":
    unittest.main()
