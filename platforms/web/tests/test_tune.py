"""The tune in the browser: what the game hands to Web Audio is the WAV,
from its beginning and at the mixer's level, looped, during a puzzle game
only. The title before and after is silent, with the sound running."""
import array
import base64
import sys
import time
import unittest

from harness import puzzle_play as play
from harness import sound
from harness.case import RealGameTestCase
from harness.session import wait_until
from harness.settings import repo_file
from web_case import require_web_build

# The mixer's output when nothing plays is zero; allow for rounding.
SILENT = 8
# Allegro mixes a voice at centre pan and full volume at about half the
# sample's own level.
LEVEL_RATIO = (0.3, 0.8)
# Long enough to hear the 16 s tune come round again.
EXTRA_SECONDS = 1.5
# The sound starts with the setup log, within a few frames.
SOUND_LATENCY = 0.2
# The longest the sound may take to run after the first key.
SOUND_START_SECONDS = 3.0
# The stretch compared at a time: each must sound like the tune there.
WINDOW = 1.0
LIKENESS = 0.9

# Each buffer the game queues, kept with the page's time of queueing.
_TAP = """
Module.page.sound_tap = { buffers: [], push: function (samples) {
  this.buffers.push([performance.now() / 1000, samples]); } };
"""

# The buffers' times and frame counts, and their left channel as one run
# of 16-bit samples in base64.
_READ_TAP = """
var buffers = Module.page.sound_tap.buffers;
var frames = 0;
buffers.forEach(function (b) { frames += b[1].length / 2; });
var left = new Int16Array(frames);
var at = 0;
buffers.forEach(function (b) {
  for (var i = 0; i < b[1].length; i += 2) left[at++] = b[1][i];
});
var bytes = new Uint8Array(left.buffer);
var text = '';
for (var i = 0; i < bytes.length; i += 0x8000)
  text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
return [buffers.map(function (b) { return [b[0], b[1].length / 2]; }), btoa(text)];
"""


class Tap:
    """What the game handed to Web Audio: the left channel at the mixer's
    rate, and for each buffer its first sample and the moment it was
    queued (on this process's monotonic clock)."""

    def __init__(self, game):
        to_monotonic = game.page_time()
        buffers, data = game.script(_READ_TAP)
        self.samples = array.array("h")
        self.samples.frombytes(base64.b64decode(data))
        if sys.byteorder != "little":
            self.samples.byteswap()
        self.starts = []
        self.queued_at = []
        first = 0
        for moment, frames in buffers:
            self.starts.append(first)
            self.queued_at.append(to_monotonic(moment))
            first += frames
        self.starts.append(first)

    def queued(self, begin, end):
        """The samples of the buffers queued between two moments."""
        picked = [i for i, moment in enumerate(self.queued_at) if begin <= moment < end]
        if not picked:
            return self.samples[0:0]
        return self.samples[self.starts[picked[0]]:self.starts[picked[-1] + 1]]


def likeness(heard, tune):
    """The normalised correlation of two runs of the same length."""
    norm = (sum(h * h for h in heard) * sum(t * t for t in tune)) ** 0.5
    return sum(h * t for h, t in zip(heard, tune)) / norm if norm else 0.0


class TuneTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()
        cls.tune = sound.Tune(repo_file("wav/bgsound.wav"))

    def assert_silent(self, samples, what):
        loudest = max((abs(s) for s in samples), default=0)
        self.assertLessEqual(loudest, SILENT, "sound %s (peak %d)" % (what, loudest))

    def test_the_tune_loops_during_a_game_and_only_then(self):
        game = self.launch()
        self.reach_title(game)  # its keys start the sound
        # (Firefox takes up to a second to run a new audio context.)
        wait_until(lambda: game.script("return Module.page.sound.context && "
                                       "Module.page.sound.context.state") == "running",
                   SOUND_START_SECONDS)
        game.script(_TAP)
        time.sleep(0.5)  # the title, silent
        tune_seconds = len(self.tune.samples) / self.tune.rate
        _, _, chosen_at = play.start_puzzle(self, game)
        time.sleep(tune_seconds + EXTRA_SECONDS)
        escape = self.leave_puzzle(game)
        time.sleep(0.6)  # the title again, silent
        tap = Tap(game)
        self.quit_from_title(game)

        before = tap.queued(0, chosen_at)
        self.assertGreater(len(before), 0, "no sound running on the title")
        self.assert_silent(before, "on the title before the game")
        after = tap.queued(escape.seen_at, float("inf"))
        self.assertGreater(len(after), 0, "no sound running on the title after the game")
        self.assert_silent(after, "on the title after Escape")

        rate = sound.CAPTURE_RATE
        game_sound = tap.queued(chosen_at, escape.down_at)
        onset = next((i for i, s in enumerate(game_sound) if abs(s) > SILENT * 4), None)
        self.assertIsNotNone(onset, "no sound during the game")
        heard = sound.resampled(game_sound[onset:], rate, self.tune.rate)
        self.assertGreater(len(heard), (tune_seconds + 1.0) * self.tune.rate,
                           "the game's sound ends before the tune could come round")
        tune_onset = int((self.tune.onset(SILENT * 8) or 0.0) * self.tune.rate)
        looped = self.tune.samples[tune_onset:] + self.tune.samples * 2

        # From its beginning, and at the mixer's level.
        score, shift = sound.best_correlation(heard, looped[:int(0.15 * self.tune.rate)],
                                              int(0.03 * self.tune.rate))
        self.assertGreater(score, LIKENESS, "the start does not sound like the tune's start")
        self.note("sound %d frames after START; tune start likeness %.3f"
                  % (onset, score))
        heard = heard[shift:]
        window = int(WINDOW * self.tune.rate)
        ratio = sound.rms(heard[:window]) / sound.rms(looped[:window])
        self.assertTrue(LEVEL_RATIO[0] <= ratio <= LEVEL_RATIO[1], "level %.2f of the tune's" % ratio)
        # The tune throughout, and again from its beginning once it ends.
        for first in range(0, len(heard) - window, window):
            score = likeness(heard[first:first + window], looped[first:first + window])
            self.assertGreater(score, LIKENESS, "the game's sound at %.1f s is not the tune's"
                               " (likeness %.3f)" % (first / self.tune.rate, score))


if __name__ == "__main__":
    unittest.main()
