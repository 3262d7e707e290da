"""taskkill without /f, which asks the game's window to close, during a
puzzle game: the game ends as EXIT ends it, with status 0 and nothing of
it left running. (Alt+F4, the way a Windows player closes a game: the
suite of a game in a window, tests/e2e/test_close.py, windows_e2e_close.)"""
import unittest

from harness import puzzle_play as play
from harness.case import RealGameTestCase
from windows_case import require_windows_build

# taskkill is a program of Wine's own, started in the game's prefix.
TASKKILL_TIMEOUT = 60


class CloseTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_windows_build()
        super().setUpClass()

    def test_taskkill_during_a_game_ends_it_cleanly(self):
        game = self.launch()
        self.reach_title(game)
        play.start_puzzle(self, game)
        status, output = game.run_alongside(["taskkill.exe", "/im", "kestrelle.exe"],
                                            TASKKILL_TIMEOUT)
        self.assertEqual(status, 0, "taskkill: %r" % output)
        self.assertEqual(game.exit_within(5 + game.exit_allowance), 0, "exit status after taskkill")
        self.assertEqual(game.left_behind(), [], "processes left behind")


if __name__ == "__main__":
    unittest.main()
