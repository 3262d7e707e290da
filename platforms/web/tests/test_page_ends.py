"""Every end of the game shows in the page. EXIT shows the end page, with
the library shut down (its sound and screen gone, the last frame taken off
the page) and the browser closed behind it, and leaves no uncaught error
behind; a fault while the game runs (the runtime's abort, a trap in the
program) shows its words on the end page, with status 1, and one not the
program's (the browser's notice, an extension's error) leaves the game
playing; a file of the
game that fails to download is named, with a way to try again that plays
once the file comes."""
import time
import unittest

from harness.case import RealGameTestCase
from web_case import require_web_build, tap, wait_in_page

# Before the page's own script: each error and rejection that nothing in
# the page handled, as the console shows them uncaught.
_UNCAUGHT = """
window.__uncaught = [];
(function () {
  function unless_handled(event, what) {
    setTimeout(function () { if (!event.defaultPrevented) window.__uncaught.push(what); }, 0);
  }
  window.addEventListener('error', function (event) {
    unless_handled(event, 'error: ' + event.message);
  });
  window.addEventListener('unhandledrejection', function (event) {
    var reason = event.reason;
    unless_handled(event, 'rejection: ' + (reason && reason.name ? reason.name + ' ' +
                                           reason.message : String(reason)));
  });
})();
"""

# Faults made while the title shows, each once, inside the running program;
# each keeps the words it makes in window.__fault.
_FAULTS = {
    # A trap: the next frame's present runs a WebAssembly `unreachable`
    # (a still title puts nothing in the canvas, but presents all the same).
    "trap": """
Module.page.on_present = function (starting) {
  if (!starting) return;
  delete Module.page.on_present;
  var code = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 4, 1, 96, 0, 0, 3, 2, 1, 0,
                             7, 5, 1, 1, 102, 0, 0, 10, 5, 1, 3, 0, 0, 11]);
  try {
    new WebAssembly.Instance(new WebAssembly.Module(code)).exports.f();
  } catch (error) {
    window.__fault = error.message;
    throw error;
  }
};
""",
    # A fault as the program resumes: the page's own hook fails at the end
    # of the next wait for the browser, inside the program's resumption.
    "abort": """
window.__fault = 'the resumption failed';
Module.page.on_yield = function (starting) {
  if (starting) return;
  delete Module.page.on_yield;
  throw new Error(window.__fault);
};
""",
}

# Faults not the program's, made while the title shows, each at once: the
# browser's own notice of a ResizeObserver loop (an error of no script),
# made for real, and an error and a rejection of a script from elsewhere,
# as a browser extension's.
_NOT_OURS = {
    "ResizeObserver loop": """
var box = document.createElement('div');
document.body.appendChild(box);
var looping = new ResizeObserver(function () { box.style.width = box.offsetWidth + 1 + 'px'; });
looping.observe(box);
setTimeout(function () { looping.disconnect(); box.remove(); }, 300);
""",
    "extension's error": """
var script = document.createElement('script');
script.src = 'data:text/javascript,throw new Error("an extension failed")';
document.head.appendChild(script);
""",
    "extension's rejection": """
var script = document.createElement('script');
script.src = 'data:text/javascript,Promise.reject(new Error("an extension failed"))';
document.head.appendChild(script);
""",
}

# The page's words as a player reads them.
_TEXT = "return document.body.innerText"

# Files of the game that fail to download, and how.
DOWNLOADS = (("kestrelle.data.gz", "missing"), ("kestrelle.data.gz", "cut"),
             ("kestrelle.wasm.gz", "missing"), ("kestrelle.wasm.gz", "cut"),
             ("kestrelle.js.gz", "missing"), ("kestrelle.js.gz", "cut"))


class PageEndsTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def uncaught(self, game):
        time.sleep(0.2)  # the handlers' turn
        return game.script("return window.__uncaught")

    def test_exit_leaves_no_uncaught_error(self):
        game = self.launch(before_page=[_UNCAUGHT])
        self.reach_title(game)
        self.choose_exit(game)
        self.assertEqual(game.exit_within(game.ends_within(5)), 0, "exit status")
        self.assertTrue(game.page_shows("ended"), "the end page")
        self.assertFalse(game.page_shows("canvas"), "the last frame left on the page")
        # The library's exit routine ran: its sound and its hooks are gone.
        self.assertEqual(game.script("return typeof Module.page.sound"), "undefined",
                         "the sound still open after EXIT")
        self.assertEqual(game.script("return typeof Module.page.screen"), "undefined",
                         "the screen still open after EXIT")
        self.assertEqual(self.uncaught(game), [])
        # The browser closed: neither it nor its driver still runs.
        self.assertEqual(game.left_behind(), [], "browser processes left behind")

    def test_a_fault_while_playing_shows_its_words_and_the_end_page(self):
        for kind, fault in sorted(_FAULTS.items()):
            with self.subTest(fault=kind):
                game = self.launch(before_page=[_UNCAUGHT])
                self.reach_title(game)
                self.assertEqual(game.script(fault + "; return 'made';"), "made")
                self.assertEqual(game.exit_within(5), 1, "exit status after the %s" % kind)
                words = game.script("return window.__fault")
                self.assertTrue(words, "no fault was made")
                self.assertTrue(game.page_shows("ended"), "the end page")
                self.assertIn(words, game.script(_TEXT), "the fault's words on the end page")
                self.assertEqual(self.uncaught(game), [])
                game.stop()

    def test_a_fault_not_the_programs_leaves_the_game_playing(self):
        game = self.launch()
        self.reach_title(game)
        for kind, fault in sorted(_NOT_OURS.items()):
            with self.subTest(fault=kind):
                game.script(fault)
                time.sleep(0.5)  # the fault's turn, and the page's
                self.assertFalse(game.page_shows("ended"), "the game ended at the " + kind)
        # The game still answers its keys.
        self.choose_exit(game)
        self.assertEqual(game.exit_within(game.ends_within(5)), 0, "exit status")

    def test_a_file_that_fails_to_download_is_named_and_can_be_tried_again(self):
        for name, failure in DOWNLOADS:
            with self.subTest(file=name, failure=failure):
                game = self.launch(failing={name: failure})
                wait_in_page(self, "return document.body.innerText.indexOf(arguments[0]) >= 0",
                             "word of %s" % name, game.first_frame_within(), name)
                self.assertIn("try again", game.script(_TEXT).lower())
                # The file comes now; the page's offer, pressed with Enter,
                # plays the game.
                game.server.failing.clear()
                tap(self.x, "return")
                self.reach_title(game)
                game.stop()


if __name__ == "__main__":
    unittest.main()
