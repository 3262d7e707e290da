"""The game on a game site: its page in a frame from another origin (the
game from 127.0.0.2 in a site's page from 127.0.0.1). One click on the game
gives it the keys, and its arrows never scroll the site's page."""
import unittest

from harness import frames
from harness.browser import SITE_FRAME
from harness.case import RealGameTestCase
from web_case import require_web_build, tap, wait_for_intro

# The middle of the game's frame in the site's page (browser.py's site),
# and a place on the site's page outside it.
FRAME_MIDDLE = (100 + 400, 60 + 300)
SITE_PLACE = (20, 20)
_FRAME_FOCUSED = "return document.activeElement === document.getElementById(arguments[0])"


class PageFrameTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def test_one_click_gives_the_game_the_keys_and_the_site_does_not_scroll(self):
        game = self.launch(framed=True)
        wait_for_intro(self, game)
        # The site has the keys until the player clicks the game. Where the
        # keys are is read from the site's focused element and the frame's
        # (document.hasFocus() says whether the browser's window is the
        # desktop's active one, which a headless Firefox's never is).
        self.x.click(*SITE_PLACE)
        self.assertFalse(game.site_script(_FRAME_FOCUSED, SITE_FRAME), "the frame kept the keys")
        self.x.click(*FRAME_MIDDLE)
        self.assertTrue(game.site_script(_FRAME_FOCUSED, SITE_FRAME) and game.script(
            "return document.activeElement === document.querySelector('canvas')"),
                        "the game's canvas has not the keys after a click")
        self.reach_title(game)
        for selection in ("exit", "start"):
            tap(self.x, "down", hold=0.1)
            self.wait_for_frame(frames.title_frame(selection),
                                "title with %s selected after Down" % selection, 2.0, game)
            self.assertEqual(game.site_script("return window.scrollY"), 0,
                             "the site's page scrolled")


if __name__ == "__main__":
    unittest.main()
