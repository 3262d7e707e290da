"""The game's messages in the browser: a missing data file is named in the
page's dialog, which the game waits on; after OK the game ends with status
1 and the end page shows. (A browser without Web Audio: the game's own
suite of a failing sound, web_e2e_failing_sound.)"""
import unittest

from harness.case import RealGameTestCase
from web_case import require_web_build

MISSING = ("bmp/spritesheet.bmp", "bmp/font.pcx")


class MessagesTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def test_a_missing_file_is_named_in_the_dialog(self):
        for file in MISSING:
            with self.subTest(file=file):
                game = self.launch(leave_out=(file,))
                message = game.read_message(game.first_frame_within())
                self.assertIsNotNone(message, "no message (status %r)" % game.wait_exit(0))
                self.assertEqual(message, "Error loading %s: the file is missing\n" % file)
                self.assertEqual(game.exit_within(5 + game.exit_allowance), 1, "exit status")
                self.assertTrue(game.page_shows("ended"), "the end page after OK")
                game.stop()  # collects the last output
                self.assertEqual(game.stdout_lines(), [], "output besides the message")


if __name__ == "__main__":
    unittest.main()
