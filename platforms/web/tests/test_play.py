"""The web build played in a browser as the Linux game is played: the intro
and the title exactly as drawn, a puzzle game whose setup log
reaches the console and whose board, slide, bump and pop-up show exactly as
on Linux, Escape back to the title, and EXIT to the end page, with the
library shut down."""
import unittest

from harness import puzzle_play as play
from harness.board import SETUP_LOG_LINES
from harness.case import RealGameTestCase
from harness.session import setups_logged
from web_case import FIRST_FRAME, require_web_build


class PlayTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def test_intro_title_a_game_and_exit(self):
        game = self.launch()
        self.assertEqual(play.play_to_exit(self, game, FIRST_FRAME), 0, "exit status after EXIT")
        self.assertTrue(game.page_shows("ended"), "the end page after EXIT")
        self.assertFalse(game.page_shows("canvas"), "the last frame left on the page")
        # The library's exit routine ran: its sound and its hooks are gone.
        self.assertEqual(game.script("return typeof Module.page.sound"), "undefined",
                         "the sound still open after EXIT")
        self.assertEqual(game.script("return typeof Module.page.screen"), "undefined",
                         "the screen still open after EXIT")
        # The browser closed: neither it nor its driver still runs.
        self.assertEqual(game.left_behind(), [], "browser processes left behind")
        self.assertEqual(len(game.stdout_lines()), SETUP_LOG_LINES * setups_logged(game),
                         "only the setup logs in the console")


if __name__ == "__main__":
    unittest.main()
