"""The tune in the browser: what the game hands to Web Audio (the game's
sound, as the harness reads it) is the WAV, from its beginning and at the
mixer's level, all through, and from its beginning again once it ends,
during a puzzle game only. The title before and after is silent, with the
sound running."""
import time
import unittest

from harness import puzzle_play as play
from harness import sound
from harness.case import RealGameTestCase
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
# The stretch compared at a time: each must sound like the tune there.
WINDOW = 1.0
LIKENESS = 0.9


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
        game.wait_for_sound()  # what follows checks it
        time.sleep(0.5)  # the title, silent
        tune_seconds = len(self.tune.samples) / self.tune.rate
        _, _, chosen_at = play.start_puzzle(self, game)
        time.sleep(tune_seconds + EXTRA_SECONDS)
        escape = self.leave_puzzle(game)
        time.sleep(0.6)  # the title again, silent
        capture = game.sound()
        self.quit_from_title(game)

        self.assertIsNotNone(capture, "no sound handed to Web Audio")
        before = capture.left(capture.start, chosen_at)
        self.assertGreater(len(before), 0, "no sound running on the title")
        self.assert_silent(before, "on the title before the game")
        after = capture.left(escape.seen_at, capture.end)
        self.assertGreater(len(after), 0, "no sound running on the title after the game")
        self.assert_silent(after, "on the title after Escape")

        rate = sound.CAPTURE_RATE
        game_sound = capture.made_after(chosen_at, escape.down_at - chosen_at)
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
