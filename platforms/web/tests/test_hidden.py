"""A hidden tab pauses the game in the browser: while another tab is in
front the game runs no steps, it does not run the missed ones in a burst
when it comes back, and the sound pauses and goes on with it. A key held
when the page is hidden is let go."""
import time
import unittest

import puzzle_play as play
from harness import browser, frames
from harness.case import RealGameTestCase
from web_case import FIRST_FRAME, require_web_build

# The intro ends by itself after 121 steps, about 2 s.
INTRO_SECONDS = 121 / 60
HIDDEN_SECONDS = 3.0
ATTEMPTS = 3
# At most this much of the intro may have run before the page is hidden,
# so that most of it is still to come.
MOST_RUN_BEFORE_HIDING = 0.8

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

    def test_the_intro_waits_while_the_tab_is_hidden(self):
        intro = frames.intro_frame()
        for attempt in range(ATTEMPTS):
            # Hidden while the page still loads: the game starts hidden, and
            # waits at its first frame. (A browser busy with the intro can
            # hide its page a second later, and the intro lasts two.)
            game = self.launch(before_page=[_WATCH_INTRO], hiding=True)
            game.hide_page()
            time.sleep(HIDDEN_SECONDS)
            game.show_page()
            shown_at = time.monotonic()
            # How long the intro ran before the page was hidden, by the
            # page's clock: a busy browser hides a page late.
            first, hidden = game.script("return [window.__intro.first, window.__intro.hidden]")
            ran = 0.0 if first is None or not hidden or first > hidden[-1] \
                else (hidden[-1] - first) / 1000.0
            if ran < MOST_RUN_BEFORE_HIDING:
                break
            # A busy machine: the intro may have been nearly over.
            self.note("the intro ran %.2f s before the page was hidden; again" % ran)
            game.stop()
        else:
            self.fail("the page was never hidden early in the intro")
        # The intro, not the title, once the tab is back. (On a busy machine
        # the page can be hidden before the game has drawn its first frame,
        # which it then draws now.)
        title = frames.title_frame("start")
        image, _ = self.wait_for(lambda image: image in (intro, title), "the intro or the title",
                                 FIRST_FRAME, game)
        if image != intro:
            self.fail_with(image, "the title at once when the tab came back: the intro's steps "
                           "missed while hidden were run in a burst")
        _, title_at = self.wait_for_frame(title, "the title after the intro", INTRO_SECONDS + 1.0,
                                          game)
        self.note("the intro ended %.2f s after the tab came back; it had run %.2f s before"
                  % (title_at - shown_at, ran))
        # Without the pause the title would come at once. (The web timer
        # catches up at most 0.25 s after any stall, and the moments here
        # are those of the looks.)
        self.assertGreater(title_at - shown_at, INTRO_SECONDS - ran - 0.5,
                           "the intro's steps missed while hidden were run in a burst")

    def test_the_sound_pauses_with_a_hidden_tab(self):
        game = self.launch()
        self.reach_title(game)  # its keys start the sound
        play.start_puzzle(self, game)
        game.prepare_hiding()
        game.script(_WATCH_SOUND)
        game.hide_page()
        time.sleep(1.0)
        game.show_page()
        time.sleep(0.5)
        # (The browser may tell of the state a hidden page's sound took only
        # once the page shows again.)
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
