"""The game's messages in the browser: a missing data file is named in the
page's dialog, which the game waits on; after OK the game ends with status
1 and the end page shows. A browser without Web Audio brings the sound
message once, and the game plays on silently."""
import unittest

from harness import puzzle_play as play
from harness.case import RealGameTestCase
from web_case import require_web_build

MISSING = ("bmp/spritesheet.bmp", "bmp/font.pcx")

# Before the page's own script: a browser without Web Audio.
_NO_WEB_AUDIO = "window.AudioContext = undefined; window.webkitAudioContext = undefined;"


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

    def test_without_web_audio_the_game_says_so_once_and_plays_on(self):
        game = self.launch(before_page=[_NO_WEB_AUDIO])
        message = game.read_message(game.first_frame_within())
        self.assertEqual(message, "Error initialising sound system\nThis browser has no Web Audio\n")
        self.reach_title(game)
        play.start_puzzle(self, game)
        self.assertIsNone(game.read_message(1.0), "a second message")
        self.assertEqual(game.script("return typeof Module.page.sound"), "undefined",
                         "a sound driver without Web Audio")
        self.leave_puzzle(game)
        self.quit_from_title(game)


if __name__ == "__main__":
    unittest.main()
