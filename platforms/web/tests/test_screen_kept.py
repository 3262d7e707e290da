"""The screen is never lost: whatever clears the canvas's pixels while the
game shows a still frame (the title waiting for a key), the next present
puts the whole frame in it again. The browser's loss of the canvas's
bitmap (contextlost, then contextrestored with the canvas empty), made
for real by crashing Chromium's GPU process and, in every engine, by
clearing the canvas and sending the two events as a browser does; and a
page shown again after its canvas was cleared while it was hidden."""
import unittest

from harness import frames
from harness.case import RealGameTestCase
from harness.session import wait_until
from web_case import require_web_build

# The frame must be back within a few frames of the browser's giving the
# canvas back; more on a loaded machine.
BACK_WITHIN = 1.5

# How long a browser takes to give a canvas back after its GPU process
# crashed.
RESTORE_LIMIT = 5.0

_WATCH_RESTORED = """
window.__restored = false;
Module.page.canvas.addEventListener('contextrestored', function () { window.__restored = true; });
"""
_CLEAR = """
var screen = Module.page.screen;
screen.fillStyle = '#000';
screen.fillRect(0, 0, screen.canvas.width, screen.canvas.height);
"""
_LOST_AND_RESTORED = _CLEAR + """
var canvas = Module.page.canvas;
canvas.dispatchEvent(new Event('contextlost'));
canvas.dispatchEvent(new Event('contextrestored'));
"""


class ScreenKeptTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def title_back(self, game, what):
        self.wait_for_frame(frames.title_frame("start"), "the still title %s" % what,
                            BACK_WITHIN, game)

    def test_the_still_title_comes_back_after_its_canvas_is_lost(self):
        game = self.launch()
        self.reach_title(game)
        ways = (("lost and restored", lambda: game.script(_LOST_AND_RESTORED)),
                ("shown again", lambda: (game.script(_CLEAR), game.hide_page(),
                                         game.show_page())))
        for what, clear in ways:
            with self.subTest(way=what):
                clear()
                self.title_back(game, "after its canvas was " + what)

    def test_the_still_title_comes_back_after_the_gpu_process_crashed(self):
        game = self.launch()
        self.reach_title(game)
        game.script(_WATCH_RESTORED)
        try:
            game.crash_gpu_process()
        except NotImplementedError as cannot:
            self.skipTest(str(cannot))
        if not wait_until(lambda: game.script("return window.__restored"), RESTORE_LIMIT):
            self.skipTest("this browser's canvas is not held by its GPU process")
        self.title_back(game, "after the GPU process crashed")


if __name__ == "__main__":
    unittest.main()
