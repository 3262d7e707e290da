"""The page kept for play without a network, as a phone's home screen app
plays it: after one visit the browser has kept this version's files (its
worker active), and a reload with the server stopped plays: the intro, the
title, START and the 17 lines of a game's setup. Then the server has a
newer version (the page changed, its worker made anew as the build makes
it): the next visit runs the newer one, and the older one's files are
deleted. A browser that lets the page keep nothing (its worker refused, as
in a private window) plays as it comes, the refusal answered. Chromium
finds the page installable: no installability errors."""
import os
import re
import shutil
import subprocess
import unittest

from harness import frames
from harness import puzzle_play as play
from harness.case import RealGameTestCase
from harness.session import wait_until
from harness.settings import scratch_folder, setting
from web_case import require_web_build

# How long the browser may take to keep a version's files (about 3 MB
# from this machine).
KEEP_LIMIT = 20.0

# The page's worker as it stands, and the caches of its origin, each asked
# for once and read back at the next call (the answers are promises).
_KEPT = """
var workers = navigator.serviceWorker;
if (!workers) return 'no service worker';
var state = { controlled: !!workers.controller };
workers.getRegistration().then(function (registration) {
  var active = registration && registration.active;
  state.active = active ? active.state : null;
  return caches.keys();
}).then(function (names) {
  state.caches = names;
  window.__kept = state;
}, function (error) { window.__kept = { failed: String(error) }; });
return window.__kept || null;
"""

# Browsers that let the page keep nothing: one that refuses its worker,
# as in a private window, and one where a page may not even ask, as in a
# frame that forbids the page an origin of its own.
_NO_WORKER = {
    "the worker refused": """
Object.defineProperty(ServiceWorkerContainer.prototype, 'register', { configurable: true,
  value: function () {
    return Promise.reject(new DOMException('no workers here', 'SecurityError'));
  } });
""",
    "no workers to ask for": """
Object.defineProperty(Navigator.prototype, 'serviceWorker', { configurable: true,
  get: function () { throw new DOMException('no origin', 'SecurityError'); } });
"""}

_RELOAD = "setTimeout(function () { location.reload(); }, 0);"
_NEWER = ' data-version="newer"'


def ours_of(state):
    return [name for name in state["caches"] if name.startswith("kestrelle ")]


def offline_files(folder):
    """The files the built worker keeps, as it names them."""
    with open(os.path.join(folder, "service_worker.js")) as worker:
        return re.findall(r"^  '([^']+)': '[0-9a-f]{64}'", worker.read(), re.M)


def make_newer_version(folder, files):
    """The page in `folder` changed, and its worker made anew by the
    build's own maker."""
    page = os.path.join(folder, "index.html")
    with open(page) as source:
        html = source.read()
    with open(page, "w") as out:
        out.write(html.replace('<html lang="en"', '<html lang="en"' + _NEWER, 1))
    maker = os.path.join(setting("KESTRELLE_SOURCE_DIR"), "platforms", "web", "packaging",
                         "make_service_worker.cmake")
    subprocess.run([shutil.which("cmake") or "cmake", "-DFOLDER=" + folder,
                    "-DFILES=" + ":".join(files), "-P", maker], check=True, timeout=60)


class OfflineTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def kept(self, game, what, done=lambda ours: True):
        """The page's worker once it is active (its version's files all
        kept) and done(the names of this game's caches) holds: (whether
        the page came from it, those names)."""
        state = None

        def answered():
            nonlocal state
            state = game.script(_KEPT)
            # WebKit may tell a page loaded as its worker took over that the
            # worker is still activating: it has kept every file all the same.
            return (state is not None and state.get("active") in ("activating", "activated")
                    and done(ours_of(state)))

        game.script("window.__kept = null;")
        self.assertTrue(wait_until(answered, KEEP_LIMIT), "%s: %r" % (what, state))
        return state["controlled"], ours_of(state)

    def play_to_setup(self, game, what):
        self.wait_for_frame(frames.intro_frame(), "the intro %s" % what, game.first_frame_within(), game)
        self.reach_title(game)
        play.start_puzzle(self, game)

    def test_kept_played_offline_and_replaced(self):
        built = os.path.dirname(setting("KESTRELLE_GAME"))
        files = offline_files(built)
        folder = scratch_folder("offline-")
        self.addCleanup(shutil.rmtree, folder, True)
        for name in files + ["service_worker.js"]:
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            shutil.copyfile(os.path.join(built, name), os.path.join(folder, name))

        game = self.launch(command=[os.path.join(folder, "index.html")])
        self.wait_for_frame(frames.intro_frame(), "the intro", game.first_frame_within(), game)
        with self.subTest("installable"):
            try:
                errors = game.installability_errors()
            except NotImplementedError as cannot:
                self.skipTest(str(cannot))
            self.assertEqual(errors, [], "the page is not installable")
        _, first_caches = self.kept(game, "no version kept after a visit",
                                    lambda ours: len(ours) == 1)

        game.stop_serving()
        game.script(_RELOAD)
        self.play_to_setup(game, "with the server stopped")
        controlled, _ = self.kept(game, "the page offline")
        self.assertTrue(controlled, "the page offline did not come from the kept files")

        make_newer_version(folder, files)
        game.serve_again()
        game.script(_RELOAD)
        self.assertTrue(wait_until(lambda: game.script(
            "return document.documentElement.dataset.version") == "newer", game.first_frame_within()),
            "the next visit still runs the older version")
        self.wait_for_frame(frames.intro_frame(), "the intro of the newer version",
                            game.first_frame_within(), game)
        # Only the newer version's files are kept, the older's deleted.
        self.kept(game, "the newer version kept alone",
                  lambda ours: len(ours) == 1 and ours != first_caches)
        self.assertTrue(game.running(), "the game ended")

    def test_plays_where_nothing_may_be_kept(self):
        for what, script in _NO_WORKER.items():
            with self.subTest(what):
                game = self.launch(before_page=[script])
                self.play_to_setup(game, "with %s" % what)
                self.assertEqual(game.stderr_lines(), [], "errors in the console")
                game.stop()


if __name__ == "__main__":
    unittest.main()
