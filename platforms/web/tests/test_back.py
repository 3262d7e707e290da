"""Back in the installed app is the game's Back: in the home-screen app
(display mode fullscreen or standalone) the system's back does what the
Back control does, from a puzzle to the title, and at the title ends the
game as Escape does there. In a browser's tab back leaves the page. No
engine here opens the page as an installed app for a test, so the
installed app's display mode is told to the page by a script, as the
page reads it; back is the page's own history going back, as the system's
gesture makes it."""
import unittest

from harness import frames
from harness import puzzle_play as play
from harness.case import RealGameTestCase
from harness.session import wait_until
from web_case import require_web_build

# Before the page's own script: the display mode of an app opened from the
# home screen.
_INSTALLED = """
(function () {
  var match_media = window.matchMedia;
  window.matchMedia = function (query) {
    if (!/display-mode: *(fullscreen|standalone)/.test(query)) return match_media.call(window, query);
    var none = function () {};
    return { matches: true, media: query, addEventListener: none, removeEventListener: none,
             addListener: none, removeListener: none };
  };
})();
"""
_BACK = "setTimeout(function () { history.back(); }, 0);"
_ADDRESS = "return location.href"
# The page opened again as the next page of its tab.
_FOLLOWED_LINK = ("var to = location.href + '?from-a-link';"
                  "setTimeout(function () { location.assign(to); }, 0);")


class BackTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def test_back_in_the_installed_app_is_the_games_back(self):
        game = self.launch(before_page=[_INSTALLED])
        self.reach_title(game)
        play.start_puzzle(self, game)
        game.script(_BACK)
        self.wait_for_frame(frames.title_frame("start"), "the title after back in a puzzle",
                            3.0, game)
        game.script(_BACK)
        self.assertEqual(game.exit_within(5), 0, "exit status after back on the title")
        self.assertTrue(game.page_shows("ended"), "the end page after back on the title")

    def test_back_in_a_tab_leaves_the_page(self):
        game = self.launch()
        # The page opened from another, as a player's link opens it: a tab's
        # first page has nothing to go back to (Firefox ESR 140 gives the
        # browser's first blank page's place to it).
        game.script(_FOLLOWED_LINK)
        self.assertTrue(wait_until(lambda: "?from-a-link" in (game.script(_ADDRESS) or ""), 5.0),
                        "the page opened again from the first did not come")
        self.reach_title(game)
        address = game.script(_ADDRESS)
        game.script(_BACK)
        self.assertTrue(wait_until(lambda: game.script(_ADDRESS) != address, 5.0),
                        "back in a tab did not leave the page")


if __name__ == "__main__":
    unittest.main()
