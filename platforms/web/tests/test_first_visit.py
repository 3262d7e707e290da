"""A player's first visit, as on a phone's network: the caption's first
frame within its time of the navigation, with little over the wire before
it, and nothing on a phone's page moving as the game starts (Lighthouse's
layout shift), from a plain server (as python3 -m http.server) and from one that
compresses by type (as many static hosts), in a fresh profile on Chromium's
throttled network (Lighthouse's slow 4G, 150 ms and 1.6 Mbit/s; and 300 ms)
at a 4x CPU slowdown. Only Chromium throttles its network and CPU; the
other engines skip those cases, saying so.
In every engine: the tune, which comes after the program has started, is
heard from the board's first frame by a player who presses START the
moment the title shows, though the server holds it back past then; and
the pictures, the font and the tune the game reads are the committed data
files, byte for byte."""
import base64
import hashlib
import time
import unittest

from harness import puzzle_play as play
from harness import sound
from harness.browser import COMPRESSED_TYPES
from harness.case import RealGameTestCase
from harness.game_under_test import SOUND_LAG
from harness.settings import repo_file
from harness.tune_heard import assert_tune_starts
from web_case import require_web_build

# Lighthouse's phone: its network's bytes a second and its CPU's slowdown.
SLOW_4G_RATE = 200000
PHONE_SLOWDOWN = 4
# (latency in ms, compressing server, the first lit frame's limit in s)
FIRST_VISITS = ((150, False, 1.5), (150, True, 1.5), (300, False, 2.5), (300, True, 2.5))
WIRE_LIMIT = 300 * 1024
DATA_FILES = ("bmp/spritesheet.bmp", "bmp/font.pcx", "wav/bgsound.wav")

_READ_FILE = """
var bytes = Module.page.read_file(arguments[0]);
var text = '';
for (var i = 0; i < bytes.length; i += 0x8000)
  text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
return btoa(text);
"""
# Every layout shift the page reports (Chromium's Layout Instability API), a
# player's input or not; null where the browser reports none.
_LAYOUT_SHIFTS = """
window.__shifts = null;
if (window.PerformanceObserver &&
    (PerformanceObserver.supportedEntryTypes || []).indexOf('layout-shift') >= 0) {
  window.__shifts = [];
  new PerformanceObserver(function (list) {
    list.getEntries().forEach(function (shift) {
      window.__shifts.push([shift.startTime, shift.value, shift.sources.map(function (source) {
        return source.node ? source.node.nodeName + '#' + source.node.id : '?';
      }).join(' ')]);
    });
  }).observe({ type: 'layout-shift', buffered: true });
}
"""
# Lighthouse's phone, held upright.
PHONE_VIEW = (412, 823, 1.75)
_LATER_STATE = "return Module.page.later ? Module.page.later.states.join(' ') : null"


def sha256_of(path):
    with open(path, "rb") as data:
        return hashlib.sha256(data.read()).hexdigest()


class FirstVisitTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()
        cls.tune = sound.Tune(repo_file("wav/bgsound.wav"))

    def first_lit(self, game, limit):
        deadline = time.monotonic() + limit + 10
        while game.first_lit_from_navigation() is None:
            self.check_running(game, "the intro")
            self.assertLess(time.monotonic(), deadline, "no lit frame")
            time.sleep(0.05)
        return game.first_lit_from_navigation()

    def test_the_caption_comes_quickly_on_a_phone_network(self):
        for latency, compressing, limit in FIRST_VISITS:
            server = "a compressing server" if compressing else "a plain server"
            with self.subTest(latency=latency, server=server):
                try:
                    game = self.launch(network=(latency, SLOW_4G_RATE), slowdown=PHONE_SLOWDOWN,
                                       compress=COMPRESSED_TYPES if compressing else ())
                except NotImplementedError as error:
                    self.skipTest(str(error))
                lit = self.first_lit(game, limit)
                wire = game.bytes_over_wire(lit)
                game.stop()
                self.note("%d ms, %s: first lit frame at %.2f s, %.0f KiB over the wire"
                          % (latency, server, lit, wire / 1024))
                self.assertLessEqual(lit, limit, "the caption's first frame came late")
                self.assertLessEqual(wire, WIRE_LIMIT, "too much over the wire before it")

    def test_nothing_moves_as_the_game_starts_on_a_phone(self):
        try:
            game = self.launch(before_page=[_LAYOUT_SHIFTS], view=PHONE_VIEW, touch=True,
                               network=(FIRST_VISITS[0][0], SLOW_4G_RATE),
                               slowdown=PHONE_SLOWDOWN)
        except NotImplementedError as error:
            self.skipTest(str(error))
        self.first_lit(game, FIRST_VISITS[0][2])
        time.sleep(1.0)  # the touch controls shown, the intro going on
        shifts = game.script("return window.__shifts")
        game.stop()
        self.assertEqual(shifts, [], "the page moved as the game started (time, share, what)")

    def test_the_tune_plays_from_the_first_board_though_it_came_late(self):
        game = self.launch(failing={"wav/bgsound.wav": "late"})
        self.reach_title(game)  # its keys start the sound
        coming = game.script(_LATER_STATE)
        _, _, chosen_at = play.start_puzzle(self, game)
        logged_at = game.stdout_arrivals()[-1][0]
        self.assertEqual(coming, "coming", "the tune was in before START: nothing waited")
        time.sleep(SOUND_LAG + 1.0)  # a second of it heard, for its level
        capture = game.sound()
        files = {name: game.script(_READ_FILE, name) for name in DATA_FILES}
        self.leave_puzzle(game)
        self.quit_from_title(game)

        self.assertIsNotNone(capture, "no sound handed to Web Audio")
        onset = assert_tune_starts(self, capture, self.tune, chosen_at, logged_at + SOUND_LAG,
                                   "the first board")
        self.note("the tune %.3f s after the setup log" % (onset - logged_at))
        for name, data in files.items():
            with self.subTest(file=name):
                self.assertIsNotNone(data, "no %s in the page's file system" % name)
                self.assertEqual(hashlib.sha256(base64.b64decode(data)).hexdigest(),
                                 sha256_of(repo_file(name)),
                                 "%s as the game reads it is not the committed file" % name)


if __name__ == "__main__":
    unittest.main()
