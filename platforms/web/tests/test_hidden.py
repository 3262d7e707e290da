"""A hidden tab pauses the game in the browser: while another tab is in
front the game runs no steps, it does not run the missed ones in a burst
when it comes back, and the sound pauses and goes on with it. A key held
when the page is hidden is let go. The steps are the page's own count of
the game's timer ticks, on the page's own clock, so the checks hold however
late a busy browser shows or hides the page."""
import time
import unittest

from harness import browser, frames
from harness import puzzle_play as play
from harness.case import RealGameTestCase
from harness.game_under_test import STEPS_A_SECOND
from harness.session import wait_until
from web_case import require_web_build

HIDDEN_SECONDS = 3.0
# A step the game was running when the page was hidden, and one more
# either side of a count read between two ticks.
STEPS_IN_FLIGHT = 2
# The stretch after the tab is back over which the pace is held to.
PACE_SECONDS = 1.0
# The longest the sound may take to run again once the tab is back
# (Firefox takes a second).
RESUME_SECONDS = 3.0

# Before the page's own script: the page's time and the game's steps so far
# at each hiding and showing of the page, and at the yield after each frame
# shown in the stretch after the page was shown again.
_WATCH_PAUSE = """
var watch = { hidden: [], shown: [], after: [] };
window.__pause = watch;
function steps() { return window.__kestrelle.steps; }
document.addEventListener('visibilitychange', function () {
  (document.hidden ? watch.hidden : watch.shown).push([performance.now(), steps()]);
});
""" + browser.when_module_set("""
      value.page.on_yield = function (starting) {
        var shown = window.__pause.shown;
        if (starting && shown.length &&
            performance.now() - shown[shown.length - 1][0] < %d)
          window.__pause.after.push([performance.now(), steps()]);
      };""" % (PACE_SECONDS * 1000))

# The sound's states, as the page's audio context goes through them.
_WATCH_SOUND = """
var states = [];
window.__soundStates = states;
Module.page.sound.context.addEventListener('statechange', function () {
  states.push(Module.page.sound.context.state);
});
"""


# Before the page's own script: the page's time of the first frame shown,
# and of each time the page was hidden.
_WATCH_INTRO = """
var watch = { first: null, hidden: [] };
window.__intro = watch;
document.addEventListener('visibilitychange', function () {
  if (document.hidden) watch.hidden.push(performance.now());
});
""" + browser.when_module_set("""
      value.page.on_yield = function (starting) {
        if (starting && window.__intro.first === null) window.__intro.first = performance.now();
      };""")


class HiddenTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def test_a_hidden_tab_runs_no_steps_and_none_in_a_burst_after(self):
        game = self.launch(before_page=[_WATCH_PAUSE])
        self.wait_for_frame(frames.intro_frame(), "the intro", game.first_frame_within(), game)
        game.prepare_hiding()  # (opening the tab hides the page a moment)
        game.hide_page()
        time.sleep(HIDDEN_SECONDS)
        game.show_page()
        time.sleep(PACE_SECONDS + 0.5)
        watch = game.script("return window.__pause")
        self.assertTrue(watch["hidden"] and watch["shown"], "the page was never hidden and "
                        "shown again: %r" % watch)
        # The last time away: the last showing, and the hiding before it.
        shown_at, steps_shown = watch["shown"][-1]
        hidden_at, steps_hidden = [hid for hid in watch["hidden"] if hid[0] < shown_at][-1]
        self.note("hidden %.2f s by the page's clock; %d steps then, %d after"
                  % ((shown_at - hidden_at) / 1000, steps_hidden, steps_shown))
        self.assertGreater(shown_at - hidden_at, 1000 * HIDDEN_SECONDS / 2,
                           "the page was hidden only briefly")
        self.assertLessEqual(steps_shown - steps_hidden, STEPS_IN_FLIGHT,
                             "the game ran steps while its tab was hidden")
        # Back at the pace of the clock from the moment it was shown, not
        # catching up the time away.
        after = [(moment, steps) for moment, steps in watch["after"] if moment >= shown_at]
        self.assertTrue(after, "no frame after the tab came back")
        for moment, steps in after:
            allowed = (moment - shown_at) / 1000 * STEPS_A_SECOND + STEPS_IN_FLIGHT
            self.assertLessEqual(steps - steps_shown, allowed,
                                 "%d steps %.0f ms after the tab came back: the steps missed "
                                 "while hidden were run in a burst"
                                 % (steps - steps_shown, moment - shown_at))
        self.assertGreater(after[-1][1], steps_shown,
                           "the game did not go on once the tab came back")
        # And the game goes on to its title.
        self.wait_for_frame(frames.title_frame("start"), "the title after the intro",
                            game.first_frame_within(), game)

    def test_the_sound_pauses_with_a_hidden_tab(self):
        game = self.launch()
        self.reach_title(game)  # its keys start the sound
        play.start_puzzle(self, game)
        game.prepare_hiding()
        game.script(_WATCH_SOUND)
        game.hide_page()
        time.sleep(1.0)
        game.show_page()
        # (The browser may tell of the state a hidden page's sound took only
        # once the page shows again.)
        wait_until(lambda: (game.script("return window.__soundStates") or [None])[-1] == "running",
                   RESUME_SECONDS)
        states = game.script("return window.__soundStates")
        # (The second tab, just opened, may hide the page once more.)
        self.assertIn("suspended", states, "the sound went on while the tab was hidden")
        self.assertEqual(states[-1], "running", "the sound did not come back with the tab")
        self.assertEqual(game.script("return Module.page.sound.context.state"), "running")
        # The game goes on: Escape leads back to the title.
        self.leave_puzzle(game)
        self.quit_from_title(game)

    def test_a_key_held_while_the_tab_is_hidden_is_let_go(self):
        game = self.launch()
        self.reach_title(game)
        exit_frame = frames.title_frame("exit")
        self.x.key_down("down")
        self.wait_for_frame(exit_frame, "EXIT selected", 2.0, game)
        game.hide_page()
        time.sleep(0.3)
        game.show_page()
        # Down again, its key never seen going up: a fresh press only if the
        # first was let go when the page was hidden.
        time.sleep(0.2)
        self.x.key_down("down")
        self.x.key_up("down")
        self.wait_for_frame(frames.title_frame("start"), "START selected by the second Down",
                            2.0, game)
        self.quit_from_title(game)


if __name__ == "__main__":
    unittest.main()
