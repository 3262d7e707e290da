"""The page kept for play without a network, as a phone's home screen app
plays it: after one visit the browser has kept this version's files (its
worker active), and a reload with the server stopped plays: the intro, the
title, START and the 17 lines of a game's setup. Then the server has a
newer version (the page changed, its worker made anew as the build makes
it): the next launch plays the kept one at once and keeps the newer behind
it, each file checked against its hash (a file not the version's, as from
a server half-way through an upload, fails it, tried again at a next
launch; a page the host adds a script to does not), and the launch after
plays the newer one, whether or not its worker has taken over (a browser
lets it once the one in use is idle). A page is handed its own version's
files while launches are handed the newer, and the older one's files are
deleted once no page runs them. A launch with a
version kept shows its first frame as soon with a network that hangs as
with none; a first visit downloads each of the game's files once. A browser that lets the page keep nothing (its worker refused, as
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
  var waiting = registration && registration.waiting;
  state.active = active ? active.state : null;
  state.waiting = waiting ? waiting.state : null;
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
_VERSION = "return document.documentElement.dataset.version || 'older'"
# The page's clock at its first lit frame (seconds from its loading).
_FIRST_LIT = "return window.__kestrelle ? window.__kestrelle.first_lit : null"
# How much later than with no network at all the first frame of a launch
# may come with a network that answers or hangs: none of it waits on one.
WAIT_ALLOWANCE = 1.0
# What a host may add to every page it serves.
_HOST_SCRIPT = "<script>window.__host = true;</script>\n"
# The launches after a version not whole over which its whole copy is kept.
RETRY_LAUNCHES = 2

# The page as the worker hands it to this page, into window.__fetched.
_PAGE_FETCHED = """
if (window.__fetched === undefined) {
  window.__fetched = null;
  fetch('index.html').then(function (response) { return response.text(); })
    .then(function (text) { window.__fetched = text; });
}
return window.__fetched;
"""

# Before the page's own script: how each newer version's install ended
# (installed, or redundant: failed), one already under way included (the
# browser's own look for a newer version as a page loads may begin first).
_WATCH_INSTALLS = """
window.__installs = [];
if (window.isSecureContext && navigator.serviceWorker)
  navigator.serviceWorker.getRegistration().then(function (registration) {
    if (!registration) return;
    function watch(worker) {
      worker.addEventListener('statechange', function () {
        if (worker.state === 'installed' || worker.state === 'redundant')
          window.__installs.push(worker.state);
      });
    }
    registration.addEventListener('updatefound', function () { watch(registration.installing); });
    if (registration.installing) watch(registration.installing);
  });
"""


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

    def kept(self, game, what, done=lambda ours: True, waiting=False):
        """The page's worker once it is active (its version's files all
        kept), and with waiting a newer one kept behind it, and done(the
        names of this game's caches) holds: (whether the page came from
        it, those names)."""
        state = None

        def answered():
            nonlocal state
            state = game.script(_KEPT)
            # WebKit may tell a page loaded as its worker took over that the
            # worker is still activating: it has kept every file all the same.
            return (state is not None and state.get("active") in ("activating", "activated")
                    and (not waiting or state.get("waiting") == "installed")
                    and done(ours_of(state)))

        game.script("window.__kept = null;")
        self.assertTrue(wait_until(answered, KEEP_LIMIT), "%s: %r" % (what, state))
        return state["controlled"], ours_of(state)

    def play_to_setup(self, game, what):
        self.wait_for_frame(frames.intro_frame(), "the intro %s" % what, game.first_frame_within(), game)
        self.reach_title(game)
        play.start_puzzle(self, game)

    def served_copy(self):
        """A folder of this build's page and its worker, to change as a
        server's would be; the names of the files the worker keeps."""
        built = os.path.dirname(setting("KESTRELLE_GAME"))
        files = offline_files(built)
        folder = scratch_folder("offline-")
        self.addCleanup(shutil.rmtree, folder, True)
        for name in files + ["service_worker.js"]:
            os.makedirs(os.path.dirname(os.path.join(folder, name)), exist_ok=True)
            shutil.copyfile(os.path.join(built, name), os.path.join(folder, name))
        return folder, files

    def first_visit(self, before_page=()):
        """A page's first visit, until its version is kept: (the game, its
        folder, the files kept, the caches then)."""
        folder, files = self.served_copy()
        game = self.launch(command=[os.path.join(folder, "index.html")],
                           before_page=list(before_page))
        self.wait_for_frame(frames.intro_frame(), "the intro", game.first_frame_within(), game)
        _, caches = self.kept(game, "no version kept after a visit", lambda ours: len(ours) == 1)
        return game, folder, files, caches

    def launch_again(self, game, what, newer=False):
        """The page loaded again, as the next launch: the intro of the
        version it runs, newer or not."""
        game.script(_RELOAD)
        self.assertTrue(wait_until(lambda: game.script(_VERSION) == ("newer" if newer else "older"),
                                   game.first_frame_within()),
                        "%s: not the %s version" % (what, "newer" if newer else "older"))
        self.wait_for_frame(frames.intro_frame(), "the intro " + what,
                            game.first_frame_within(), game)

    def test_kept_played_offline_and_replaced(self):
        game, folder, files, first_caches = self.first_visit()
        # None: the engine does not tell.
        with self.subTest("installable"):
            try:
                errors = game.installability_errors()
            except NotImplementedError as cannot:
                self.skipTest(str(cannot))
            self.assertEqual(errors, [], "the page is not installable")
        # The worker kept what the page had fetched: the program, its code,
        # its data and the tune came from the server once. (The page's
        # small files come again where the browser's cache is not its
        # worker's, WebKitGTK's.)
        self.note("served at the first visit: %r" % game.server.served)
        for name in ("kestrelle.wasm.gz", "kestrelle.data.gz", "kestrelle.js.gz",
                     "wav/bgsound.wav"):
            self.assertEqual(game.server.served.get(name), os.path.getsize(os.path.join(folder, name)),
                             "%s not served once at the first visit" % name)

        game.stop_serving()
        game.script(_RELOAD)
        self.play_to_setup(game, "with the server stopped")
        controlled, _ = self.kept(game, "the page offline")
        self.assertTrue(controlled, "the page offline did not come from the kept files")

        # A newer version on the server: the next launch plays the kept one
        # at once, and keeps the newer behind it.
        make_newer_version(folder, files)
        game.serve_again()
        self.launch_again(game, "as the newer one is kept behind it")
        self.kept(game, "no newer version kept behind the older",
                  lambda ours: len(ours) == 2, waiting=True)
        # Launches are handed the newer now, while this page runs the older:
        # it is still handed the older's files, which are kept while it is
        # open.
        self.assertTrue(wait_until(lambda: game.script(_PAGE_FETCHED) is not None, 5.0))
        self.assertNotIn(_NEWER, game.script(_PAGE_FETCHED),
                         "a page of the older version was handed the newer's files")
        self.assertTrue(set(first_caches) <= set(self.kept(game, "the older's files")[1]),
                        "the older version's files deleted while a page runs it")

        self.launch_again(game, "of the newer version", newer=True)
        # Only the newer version's files are kept, the older's deleted.
        self.kept(game, "the newer version kept alone",
                  lambda ours: len(ours) == 1 and ours != first_caches)
        self.assertTrue(game.running(), "the game ended")

    def test_a_kept_version_plays_at_once_whatever_the_network(self):
        game, _, _, _ = self.first_visit()
        ways = (("answers", lambda: None), ("hangs", lambda: setattr(game.server, "hanging", True)),
                ("is gone", game.stop_serving))
        first = {}
        for network, make in ways:
            make()
            self.launch_again(game, "with a network that " + network)
            self.assertTrue(wait_until(lambda: game.script(_FIRST_LIT) is not None, 5.0))
            first[network] = game.script(_FIRST_LIT)
        self.note("the first frame of a launch, a version kept, with a network that "
                  + ", ".join("%s: %.2f s" % (network, first[network]) for network, _ in ways))
        for network in ("answers", "hangs"):
            self.assertLess(first[network], first["is gone"] + WAIT_ALLOWANCE,
                            "the first frame waited on a network that %s" % network)

    def test_a_version_not_true_to_its_hashes_is_not_kept(self):
        game, folder, files, first_caches = self.first_visit(before_page=[_WATCH_INSTALLS])
        make_newer_version(folder, files)
        # Half-way through an upload: the newer worker beside a program that
        # is not the one it lists (as long as what the server says it is).
        program = os.path.join(folder, "kestrelle.js.gz")
        with open(program, "rb") as source:
            whole = source.read()
        with open(program, "wb") as out:
            out.write(whole[:-16] + b"/* elsewhere */\n")
        self.launch_again(game, "beside a newer version not whole")
        self.assertTrue(wait_until(lambda: game.script("return window.__installs.length") > 0,
                                   KEEP_LIMIT), "the newer version was not tried")
        self.assertEqual(game.script("return window.__installs"), ["redundant"],
                         "a version with a file not its own was kept")
        self.kept(game, "the older version kept alone", lambda ours: ours == first_caches)
        # The upload done, and the host adding a script of its own to the
        # page, as some do: tried again at a next launch, and kept (Firefox
        # at times leaves the first launch after a failed one to its own
        # look, at the next), to play at the launch after.
        with open(program, "wb") as out:
            out.write(whole)
        page = os.path.join(folder, "index.html")
        with open(page) as source:
            html = source.read()
        with open(page, "w") as out:
            out.write(html.replace("</head>", _HOST_SCRIPT + "</head>", 1))
        def newer_kept(seconds):
            return wait_until(lambda: (game.script(_KEPT) or {}).get("waiting") == "installed",
                              seconds)

        for launch in range(RETRY_LAUNCHES):
            if launch and newer_kept(1.0):
                break
            self.launch_again(game, "once the upload is done")
            if newer_kept(KEEP_LIMIT / RETRY_LAUNCHES):
                break
        self.kept(game, "the newer version not kept once whole", lambda ours: len(ours) == 2,
                  waiting=True)
        self.launch_again(game, "of the newer version", newer=True)
        self.assertTrue(game.script("return !!window.__host"), "not the host's page")

    def test_plays_where_nothing_may_be_kept(self):
        for what, script in _NO_WORKER.items():
            with self.subTest(what):
                game = self.launch(before_page=[script])
                self.play_to_setup(game, "with %s" % what)
                self.assertEqual(game.stderr_lines(), [], "errors in the console")
                game.stop()


if __name__ == "__main__":
    unittest.main()
