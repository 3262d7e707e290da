"""What the game sounds like: the tune, from its beginning and at the
mixer's level, during puzzle games only, all through and from its beginning
again once it ends."""
import time
import unittest

from harness import puzzle_play as play
from harness import sound
from harness.board import SETUP_LOG_LINES
from harness.case import RealGameTestCase
from harness.game_under_test import SOUND_LAG
from harness.settings import repo_file
from harness.tune_heard import LIKENESS, assert_tune_starts

SILENT = sound.SILENT
# How long after the game asks for sound a card may play it (its buffer).
SOUND_LATENCY = SOUND_LAG
PLAY_SECONDS = 1.2
# Long enough past the 16 s tune to hear it come round again, compared a
# stretch at a time: each must sound like the tune there.
EXTRA_SECONDS = 1.5
WINDOW = 1.0


class SoundTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.tune = sound.Tune(repo_file("wav/bgsound.wav"))

    def play_a_game(self, game, log_lines_before, seconds=PLAY_SECONDS):
        """START, a while on the board, Escape. Returns the moments of the
        Space that chose START, of the setup log, of the Escape and of the
        title seen again."""
        _, _, chosen_at = play.start_puzzle(self, game, log_lines_before)
        logged_at = game.stdout_arrivals()[-1][0]
        time.sleep(seconds)  # let the tune play a while
        escape = self.leave_puzzle(game)
        return chosen_at, logged_at, escape.down_at, escape.seen_at

    def assert_silent(self, capture, begin, end, what):
        self.assertGreaterEqual(capture.end, end, "the capture does not reach %s" % what)
        loudest = capture.loudest(begin, end)
        self.assertLessEqual(loudest, SILENT, "sound %s (peak %d)" % (what, loudest))

    def test_tune_loops_during_each_game_and_only_then(self):
        game = self.launch()
        self.reach_title(game)
        game.wait_for_sound()  # what follows checks it
        first = self.play_a_game(game, 0)
        # A while on the title, as a player would, so that what the card
        # still had of the first game has played before the second starts.
        time.sleep(SOUND_LATENCY + 0.2)
        second = self.play_a_game(game, SETUP_LOG_LINES)
        time.sleep(0.6)  # a while on the title, to hear it silent
        self.quit_from_title(game)

        capture = game.sound()
        self.assertIsNotNone(capture, "the game never opened the sound card")
        if capture.gaps:
            self.note("the game fell behind the sound card %d time(s)" % len(capture.gaps))
        # Nothing sounds before START is chosen. (A game begins 40 steps
        # later, but after a stall the game runs owed steps back to back.)
        self.assertLess(capture.start, first[0], "no sound running on the title")
        self.assert_silent(capture, capture.start, first[0], "before the first game")
        for (chosen_at, logged_at, escape_at, back_at), what in ((first, "first game"),
                                                                (second, "second game")):
            onset = assert_tune_starts(self, capture, self.tune, chosen_at,
                                       logged_at + SOUND_LATENCY, what)
            self.note("%s: sound %.3f s after the log" % (what, onset - logged_at))
            last_made = capture.made_before(escape_at - 0.05, 0.2)
            self.assertGreater(max(abs(s) for s in last_made), SILENT,
                               "%s: the tune stopped before Escape" % what)
        self.assert_silent(capture, first[3] + SOUND_LATENCY, second[0], "between the games")
        self.assert_silent(capture, second[3] + SOUND_LATENCY, second[3] + 0.6,
                           "after the second game")

    def test_the_tune_comes_round_again(self):
        game = self.launch()
        self.reach_title(game)
        game.wait_for_sound()  # what follows checks it
        tune_seconds = len(self.tune.samples) / self.tune.rate
        chosen_at, logged_at, _, back_at = self.play_a_game(game, 0, tune_seconds + EXTRA_SECONDS)
        time.sleep(SOUND_LATENCY + 0.6)  # the title again, silent
        self.quit_from_title(game)

        capture = game.sound()
        self.assertIsNotNone(capture, "the game never opened the sound card")
        self.assert_silent(capture, back_at + game.sound_lag, back_at + game.sound_lag + 0.6,
                           "after the game")
        onset = capture.onset(chosen_at, logged_at + SOUND_LATENCY, SILENT * 4)
        self.assertIsNotNone(onset, "no sound during the game")
        heard = sound.resampled(capture.made_after(onset - 0.01, tune_seconds + EXTRA_SECONDS),
                                sound.CAPTURE_RATE, self.tune.rate)
        self.assertGreater(len(heard), (tune_seconds + 1.0) * self.tune.rate,
                           "the game's sound ends before the tune could come round")
        tune_onset = int((self.tune.onset(SILENT * 8) or 0.0) * self.tune.rate)
        looped = self.tune.samples[tune_onset:] + self.tune.samples * 2
        _, shift = sound.best_correlation(heard, looped[:int(0.15 * self.tune.rate)],
                                          int(0.03 * self.tune.rate))
        heard = heard[shift:]
        window = int(WINDOW * self.tune.rate)
        # The tune throughout, and again from its beginning once it ends.
        for first in range(0, len(heard) - window, window):
            score, _ = sound.best_correlation(heard[first:first + window],
                                              looped[first:first + window], 0)
            self.assertGreater(score, LIKENESS, "the game's sound at %.1f s is not the tune's"
                               " (likeness %.3f)" % (first / self.tune.rate, score))

    def test_without_the_tune_a_game_is_silent(self):
        game = self.launch(leave_out=("wav/bgsound.wav",))
        self.reach_title(game)
        self.play_a_game(game, 0)
        self.quit_from_title(game)
        self.assertEqual(len(game.stdout_lines()), SETUP_LOG_LINES,
                         "only the setup log on standard output")
        capture = game.sound()
        self.assertIsNotNone(capture, "the game never opened the sound card")
        self.assert_silent(capture, capture.start, capture.end, "without the tune")


if __name__ == "__main__":
    unittest.main()
