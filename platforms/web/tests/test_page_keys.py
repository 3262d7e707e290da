"""The keyboard answers the page as well as the game: Enter or Space, as
real key events, press the OK of the game's message; the end page's "Play
again" has the focus, so Enter plays again."""
import unittest

from harness.case import RealGameTestCase
from web_case import require_web_build, tap, wait_in_page

# The game's message, shown in the page (a missing font file brings one).
_MESSAGE_SHOWS = "return !!document.querySelector('[role=alertdialog]')"


class PageKeysTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def test_enter_or_space_presses_the_messages_ok(self):
        for key in ("return", "space"):
            with self.subTest(key=key):
                game = self.launch(leave_out=("bmp/font.pcx",))
                wait_in_page(self, _MESSAGE_SHOWS, "message")
                tap(self.x, key)
                self.assertEqual(game.exit_within(5 + game.exit_allowance), 1,
                                 "exit status after %s on the message" % key)
                self.assertTrue(game.page_shows("ended"), "the end page")
                game.stop()

    def test_enter_on_the_end_page_plays_again(self):
        game = self.launch()
        self.reach_title(game)
        self.choose_exit(game)
        self.assertEqual(game.exit_within(5 + game.exit_allowance), 0, "exit status")
        tap(self.x, "return")
        wait_in_page(self, "return document.body.dataset.exitStatus === undefined",
                     "new game after Enter on the end page", 10)
        game.exit_status = game.exited_at = None  # a new run of the game in the same page
        self.reach_title(game)


if __name__ == "__main__":
    unittest.main()
