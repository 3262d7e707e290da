"""Every press counts in the browser: a key that goes down and up between
two of the game's logic steps (as a quick tap, or a test's key events, can)
still reaches a step. On the title, each such tap of Down moves the
selection. A key pressed with the Meta key down is the browser's shortcut
(Cmd on a Mac), whose key-up macOS never sends: it is not passed on, so
the key's next press counts."""
import time
import unittest

from harness import frames
from harness.case import RealGameTestCase
from web_case import require_web_build

TAPS = 8
# Before each tap, steps of the game see the key up: the title's first step
# takes a key already down for one held from the scene before, and a step
# must see the last tap's key up before the next counts, as a player's
# fingers allow.
REST = 0.2

# A key pressed with Meta down, as macOS sends it: down, and never up.
_PRESSED_WITH_META = """
window.dispatchEvent(new KeyboardEvent('keydown', { code: 'ArrowDown', key: 'ArrowDown',
                                                    metaKey: true }));
"""


class KeysTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def test_a_tap_shorter_than_a_step_counts(self):
        game = self.launch()
        self.reach_title(game)
        selections = ("exit", "start")
        for tap in range(TAPS):
            time.sleep(REST)
            # Down and up with nothing in between: within one frame, far
            # shorter than a step.
            self.x.key_down("down")
            self.x.key_up("down")
            selection = selections[tap % 2]
            self.wait_for_frame(frames.title_frame(selection),
                                "title with %s selected after tap %d" % (selection, tap + 1),
                                2.0, game)


    def test_a_key_pressed_with_meta_is_not_left_held(self):
        game = self.launch()
        self.reach_title(game)
        game.script(_PRESSED_WITH_META)
        time.sleep(REST)
        self.wait_for_frame(frames.title_frame("start"), "title as it was after Meta+Down",
                            1.0, game)
        self.press_expecting("down", lambda image: image == frames.title_frame("exit"),
                             "title with EXIT selected at the next Down", game)


if __name__ == "__main__":
    unittest.main()
