"""Alt+F4, the way a Windows player closes a game, during a puzzle game:
the game ends as EXIT ends it, with status 0, no crash dialog and nothing
of it left running, and its tune playing until then. taskkill without /f,
which asks the game's window to close, ends it the same way."""
import time
import unittest

from harness import puzzle_play as play
from harness import sound
from harness.case import RealGameTestCase
from windows_case import require_windows_build

# The mixer's output when nothing plays is zero; allow for rounding.
SILENT = 8
# How long after the game ends a sound card it closed may still take in
# samples (the tap's last period).
CLOSE_LATENCY = 0.1
# taskkill is a program of Wine's own, started in the game's prefix.
TASKKILL_TIMEOUT = 60


class CloseTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_windows_build()
        super().setUpClass()

    def test_alt_f4_during_a_game_ends_it_cleanly(self):
        game = self.launch()
        self.reach_title(game)
        play.start_puzzle(self, game)
        time.sleep(1.5)  # the tune plays a while
        status = self.session.close_window(game)
        self.assertEqual(status, 0, "exit status after Alt+F4")
        pressed_at = self.session.last_press.down_at
        # A crash would leave Wine's debugger, a hung game its helpers.
        self.assertEqual(game.left_behind(), [], "processes left behind")
        game.stop()  # collects the last output
        self.assertEqual([line for line in game.stderr_lines() if "wine" in line.lower()], [],
                         "Wine's complaints on standard error")
        capture = sound.Capture.of(game)
        self.assertIsNotNone(capture, "the game never opened the sound card")
        self.assertGreater(capture.loudest(pressed_at - 0.5, pressed_at), SILENT,
                           "the tune was not playing before Alt+F4")
        self.assertLessEqual(capture.end, game.exited_at + CLOSE_LATENCY,
                             "the sound card was still playing after the game ended")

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
