"""Start-up failures, each in a process of its own."""
import unittest

from game_case import GameTestCase


class StartupFailureTest(GameTestCase):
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

    def test_missing_data_file_is_named(self):
        for missing in ("bmp/font.pcx", "bmp/spritesheet.bmp"):
            with self.subTest(missing=missing):
                game = self.launch(leave_out=(missing,))
                self.assertEqual(game.wait_exit(10.0), 1, "exit status without " + missing)
                self.assert_nothing_left(game)
                game.stop()  # collects the last output
                said = game.stdout_lines()
                self.assertIn("Error loading %s: the file is missing" % missing, said)


if __name__ == "__main__":
    unittest.main()
