"""Start-up without a display. (Missing and damaged data files: the
robustness suite's table, test_corrupt_files.py beside it.)"""
import unittest

from harness.case import RealGameTestCase


class StartupFailureTest(RealGameTestCase):
    def assert_nothing_left(self, game):
        self.assertEqual(game.left_behind(), [], "processes left behind by the game")

    def test_without_a_display(self):
        game = self.launch(with_display=False)
        self.assertEqual(game.wait_exit(10.0), 1, "exit status without a display")
        self.assert_nothing_left(game)
        game.stop()  # collects the last output
        errors = game.stderr_lines()
        self.assertEqual(errors, ["kestrelle: cannot start the graphics system: "
                                  "no X display (is DISPLAY set?)"])
        self.assertEqual(game.stdout_lines(), [])


if __name__ == "__main__":
    unittest.main()
