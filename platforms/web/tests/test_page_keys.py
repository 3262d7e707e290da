"""The keyboard answers the page as well as the game: Enter or Space, as
real key events, press the OK of the game's message; the end page's "Play
again" has the focus, so Enter plays again."""
import time
import unittest

from harness.case import RealGameTestCase
from web_case import FIRST_FRAME, require_web_build

# The game's message, shown in the page (a missing font file brings one).
_MESSAGE_SHOWS = "return !!document.querySelector('[role=alertdialog]')"


class PageKeysTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def tap(self, key):
        self.x.key_down(key)
        time.sleep(0.05)
        self.x.key_up(key)

    def test_enter_or_space_presses_the_messages_ok(self):
        for key in ("return", "space"):
            with self.subTest(key=key):
                game = self.launch(leave_out=("bmp/font.pcx",))
                deadline = time.monotonic() + FIRST_FRAME
                while not game.script(_MESSAGE_SHOWS):
                    self.assertLess(time.monotonic(), deadline, "no message")
                    time.sleep(0.05)
                self.tap(key)
                self.assertEqual(game.exit_within(5 + game.exit_allowance), 1,
                                 "exit status after %s on the message" % key)
                self.assertTrue(game.page_shows("ended"), "the end page")
                game.stop()

    def test_enter_on_the_end_page_plays_again(self):
        game = self.launch()
        self.reach_title(game)
        self.choose_exit(game)
        self.assertEqual(game.exit_within(5 + game.exit_allowance), 0, "exit status")
        self.tap("return")
        deadline = time.monotonic() + 10
        while game.script("return document.body.dataset.exitStatus") is not None:
            self.assertLess(time.monotonic(), deadline, "the end page stays after Enter")
            time.sleep(0.05)
        game.exit_status = None  # a new run of the game in the same page
        self.reach_title(game)


if __name__ == "__main__":
    unittest.main()
