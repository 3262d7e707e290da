"""Sound and full screen start at the first key or click the browser counts
as the player's gesture, whatever key came first (Escape and Shift are not
counted by every browser). And Escape reaches the game at its first press:
the page never goes full screen in a way that keeps Escape from the game
(only where the browser lets the page keep Escape, the Keyboard Lock)."""
import time
import unittest

from harness import puzzle_play as play
from harness import frames
from harness.case import RealGameTestCase
from harness.game_under_test import SOUND_START
from harness.session import wait_until
from web_case import require_web_build, tap, wait_for_intro

# Before the page's own script: its requests for full screen (each with
# whether Escape was locked for the page then, and whether it was granted)
# and its keyboard locks. (Its sound the game says: sound_running(), and
# loud_buffers(), the buffers not silent that it handed to Web Audio.)
_WATCH = """
window.__page = { requests: [], escape_locked: false };
(function () {
  var page = window.__page;
  var ask = Element.prototype.requestFullscreen;
  Element.prototype.requestFullscreen = function () {
    var request = { locked: page.escape_locked, granted: null };
    page.requests.push(request);
    var asked = ask.apply(this, arguments);
    asked.then(function () { request.granted = true; }, function () { request.granted = false; });
    return asked;
  };
  if (navigator.keyboard && navigator.keyboard.lock) {
    var lock = navigator.keyboard.lock.bind(navigator.keyboard);
    navigator.keyboard.lock = function (codes) {
      var locked = lock(codes);
      locked.then(function () {
        page.escape_locked = !codes || codes.indexOf('Escape') >= 0;
      }, function () {});
      return locked;
    };
  }
})();
"""

_STATE = """
var page = window.__page;
return { requests: page.requests,
         full_screen: !!document.fullscreenElement,
         can_lock_escape: !!(navigator.keyboard && navigator.keyboard.lock) };
"""

# The keys first pressed on the intro: one the browser may not count, then
# one it counts (Down twice leaves the title's selection where it was).
FIRST_KEYS = (("escape", ("down", "down")), ("shift", ("return",)))


class GesturesTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def test_sound_and_full_screen_start_at_the_first_counted_gesture(self):
        for first, then in FIRST_KEYS:
            with self.subTest(first=first, then=then):
                game = self.launch(before_page=[_WATCH])
                wait_for_intro(self, game)
                for key in (first,) + then:
                    tap(self.x, key)
                    time.sleep(0.3)
                # A context may take a second to run once resumed.
                self.assertTrue(wait_until(game.sound_running, SOUND_START),
                                "no running audio context within %.1f s (%r)"
                                % (SOUND_START, game.sound_state()))
                state = game.script(_STATE)
                # The page asks for full screen only where it can keep
                # Escape for the game.
                if state["can_lock_escape"]:
                    self.assertTrue(state["full_screen"], "not in full screen: %r" % state)
                self.reach_title(game)
                play.start_puzzle(self, game)
                self.assertTrue(wait_until(lambda: game.loud_buffers() > 0, 2.0),
                                "no tune within 2.0 s of the game")
                self.leave_puzzle(game)
                self.quit_from_title(game)

    def test_escape_reaches_the_game_at_its_first_press(self):
        game = self.launch(before_page=[_WATCH])
        self.reach_title(game)
        play.start_puzzle(self, game)
        time.sleep(0.3)
        tap(self.x, "escape", hold=0.1)
        self.wait_for_frame(frames.title_frame("start"), "the title after one Escape", 2.0, game)
        state = game.script(_STATE)
        self.assertTrue(all(request["locked"] for request in state["requests"]),
                        "full screen asked with Escape not kept for the game: %r" % state)
        if not state["can_lock_escape"]:
            self.assertEqual(state["requests"], [], "full screen that would take Escape")
        self.quit_from_title(game)


if __name__ == "__main__":
    unittest.main()
