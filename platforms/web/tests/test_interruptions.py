"""A phone interrupts a game (a call, another app, a page left and come
back to), and only the program ends it: a browser that refuses to resume or
suspend the sound as the page comes back (WebKit on iOS rejects both after
a call), or closes it, leaves the game playing, and the sound comes back
at the player's next touch; a context whose clock stands still while it says it runs is
made anew and the tune goes on; a page left for another and restored from
the browser's back/forward cache plays on at its pace, with its sound."""
import time
import unittest

from harness import puzzle_play as play
from harness.case import RealGameTestCase
from harness.game_under_test import STEPS_A_SECOND
from harness.layout import SCREEN_HEIGHT, SCREEN_WIDTH
from harness.session import wait_until
from web_case import require_web_build

# Before the page's own script: the audio contexts' methods named in
# window.__refused (resume, suspend) refused, as iOS refuses them after a
# call; and a context's clock stood still from window.__freeze(context) on.
_INTERRUPTIONS = """
window.__refused = [];
(function () {
  var Context = window.AudioContext || window.webkitAudioContext;
  ['resume', 'suspend'].forEach(function (name) {
    var given = Context.prototype[name];
    Context.prototype[name] = function () {
      if (window.__refused.indexOf(name) >= 0)
        return Promise.reject(new DOMException('interrupted', 'InvalidStateError'));
      return given.apply(this, arguments);
    };
  });
  var owner = Context.prototype;
  while (owner && !Object.getOwnPropertyDescriptor(owner, 'currentTime'))
    owner = Object.getPrototypeOf(owner);
  var clock = Object.getOwnPropertyDescriptor(owner, 'currentTime');
  Object.defineProperty(owner, 'currentTime', { configurable: true, get: function () {
    return this.__still !== undefined ? this.__still : clock.get.call(this);
  } });
  window.__freeze = function (context) { context.__still = clock.get.call(context); };
})();
"""

# Before the page's own script: each pageshow (whether the page came from
# the back/forward cache).
_WATCH_RETURN = """
window.__return = { shows: [] };
window.addEventListener('pageshow', function (event) {
  window.__return.shows.push(event.persisted);
});
"""

# Before the page's own script: no Keyboard Lock, as in a phone's browser.
# (A page that holds it, in full screen on a desktop, is one Chromium never
# keeps in its back/forward cache.)
_NO_KEYBOARD_LOCK = """
Object.defineProperty(navigator, 'keyboard', { configurable: true, value: undefined });
"""

# A second of the tune, in buffers of 1024 frames at 44.1 kHz.
BUFFERS_A_SECOND = 43
# The longest the sound may take to run again (Firefox takes a second to
# resume; a still clock is told from a slow start after a few seconds).
SOUND_BACK_SECONDS = 6.0


class InterruptionsTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def play_tune(self, game):
        """A puzzle game, its tune queued."""
        self.reach_title(game)
        play.start_puzzle(self, game)
        self.assertTrue(wait_until(lambda: game.loud_buffers() > 0, SOUND_BACK_SECONDS),
                        "no tune in the puzzle game")

    def check_tune_goes_on(self, game, what):
        """More than a second of the tune queued from now, in a context
        that runs."""
        queued = game.loud_buffers()
        self.assertTrue(wait_until(lambda: game.loud_buffers() > queued + BUFFERS_A_SECOND,
                                   SOUND_BACK_SECONDS + 1),
                        "the tune did not go on %s (the sound %s)" % (what, game.sound_state()))
        self.assertEqual(game.sound_state(), "running", what)

    def check_plays_on(self, game, what):
        self.assertTrue(game.running(), "the game ended %s: %r" % (
            what, game.script("return document.getElementById('fault').textContent")))

    def test_the_sound_taken_away_while_the_page_is_hidden(self):
        # What the browser does with the sound while the page is away: it
        # refuses to pause it, or to resume it when the page is back, or
        # closes the context.
        interruptions = {
            "suspend refused": "window.__refused = ['suspend'];",
            "resume refused": "window.__refused = ['resume'];",
            "the context closed": "Module.page.sound.context.close();",
        }
        for what, interrupt in interruptions.items():
            with self.subTest(what):
                game = self.launch(before_page=[_INTERRUPTIONS])
                self.play_tune(game)
                game.prepare_hiding()
                game.script(interrupt)
                game.hide_page()
                time.sleep(0.5)
                game.show_page()
                time.sleep(1.0)
                self.check_plays_on(game, "when the page came back (%s)" % what)
                # The call is over; the player's next touch brings the sound
                # back.
                game.script("window.__refused = [];")
                self.x.click(SCREEN_WIDTH // 2, SCREEN_HEIGHT // 2)
                self.check_tune_goes_on(game, "after the next click (%s)" % what)
                self.leave_puzzle(game)
                self.quit_from_title(game)

    def test_a_clock_that_stands_still(self):
        game = self.launch(before_page=[_INTERRUPTIONS])
        self.play_tune(game)
        game.script("window.__freeze(Module.page.sound.context);")
        self.check_tune_goes_on(game, "with the audio clock stood still")
        self.assertFalse(game.script("return Module.page.sound.context.__still !== undefined"),
                         "the sound still plays in the context whose clock stood still")
        self.check_plays_on(game, "with the audio clock stood still")
        self.leave_puzzle(game)
        self.quit_from_title(game)

    def test_away_and_back(self):
        game = self.launch(before_page=[_NO_KEYBOARD_LOCK, _WATCH_RETURN])
        self.play_tune(game)
        # Another page of the same site (any will do: this one is a 404).
        game.script("setTimeout(function () { location.href = 'elsewhere.html'; }, 0);")
        self.assertTrue(wait_until(lambda: "elsewhere" in (game.script("return location.href")
                                                           or ""), 5.0), "the page was not left")
        time.sleep(0.5)
        game.script("setTimeout(function () { history.back(); }, 0);")
        self.assertTrue(wait_until(lambda: game.script(
            "return !!window.__return && window.__return.shows.length > 0 && "
            "!!document.getElementById('canvas')"), 10.0), "the game's page did not come back")
        shows = game.script("return window.__return.shows")
        self.assertEqual(shows[-1], True, "the page was loaded anew, not kept in the "
                         "back/forward cache: %r" % shows)
        self.check_plays_on(game, "on coming back")
        before = game.script("return [performance.now(), window.__kestrelle.steps]")
        time.sleep(1.0)
        after = game.script("return [performance.now(), window.__kestrelle.steps]")
        pace = (after[1] - before[1]) / ((after[0] - before[0]) / 1000)
        self.assertGreater(pace, STEPS_A_SECOND * 0.8, "the game runs slow after coming back")
        self.assertLess(pace, STEPS_A_SECOND * 1.2, "the game runs fast after coming back")
        self.check_tune_goes_on(game, "after coming back")
        self.leave_puzzle(game)
        self.quit_from_title(game)


if __name__ == "__main__":
    unittest.main()
