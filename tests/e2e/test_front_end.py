"""The intro and the title menu, played in a real window.

Timings are measured from what the screen showed and when: each result is a
range that holds the true moment. A game slower to start or to end than a
native one (its start and exit allowances) gets that much longer there. On a busy machine a game can stall and then
run the logic steps it owes back to back, or the test can look too late, so
a measurement that comes out wrong is made again with a fresh game; a game
that is really wrong comes out wrong every time.
"""
import time
import unittest

from harness import frames
from harness.case import RealGameTestCase
from harness.layout import INTRO_CAPTION_CENTRE_X, INTRO_CAPTION_Y, SCREEN_WIDTH

# The intro lasts 121 logic steps at 60 a second; the title shows at the
# first frame after the last of them.
INTRO_SECONDS = 121 / 60
INTRO_RANGE = (INTRO_SECONDS - 0.07, INTRO_SECONDS + 0.3)
# The title blinks for 40 steps after a choice before the scene ends.
CHOICE_SECONDS = 40 / 60
# "At once": well within the blink that a choice would take.
AT_ONCE = CHOICE_SECONDS - 0.15
# Bounds further apart than this say too little about the intro's length.
PRECISION = 0.25
MEASUREMENTS = 3


def top_strip():
    """The strip across the top where the intro and the title differ: from
    the screen's top down past the intro's caption and the title's name."""
    bottom = max(y + height for _, y, _, height in
                 (frames.region("intro_caption"), frames.region("title_name")))
    return 0, 0, SCREEN_WIDTH, bottom


class FrontEndTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.intro = frames.intro_frame()
        cls.title_start = frames.title_frame("start")
        cls.strip = top_strip()
        cls.intro_top = cls.intro.crop(*cls.strip)
        cls.title_top = cls.title_start.crop(*cls.strip)

    def appearance(self, game, wanted, what, timeout, other_at=None):
        """Watches the top strip closely until it shows `wanted`. Returns the
        bounds of the moment it first appeared: after the start of the last
        grab that showed something else (or `other_at`, a moment when it
        was not there yet), by the end of the first that showed it."""
        deadline = time.monotonic() + timeout
        while True:
            started = time.monotonic()
            image = self.x.grab(*self.strip)
            if image == wanted:
                return other_at, time.monotonic()
            other_at = started
            if not game.running() or started > deadline:
                self.fail_with(self.screen(), "no %s within %.1f s" % (what, timeout))

    def measure(self, attempt, what):
        """Runs `attempt` (a fresh game each time) until it reports success;
        fails with every result when none does."""
        results = []
        for _ in range(MEASUREMENTS):
            game = self.launch()
            good, result = attempt(game)
            self.note("%s: %s" % (what, result))
            if good:
                return game
            results.append(result)
            game.remove()
        self.fail("%s, in %d games: %s" % (what, MEASUREMENTS, "; ".join(results)))

    def test_intro_lasts_two_seconds(self):
        def attempt(game):
            intro_after, intro_by = self.appearance(game, self.intro_top, "the intro",
                                                    game.first_frame_within())
            # A game that tells by its own clock when its first lit frame,
            # the intro's, went up (a page, whose looks are slow and may
            # come only after it) pins the intro's start closer than a look.
            lit = game.first_lit_at()
            if lit is not None:
                intro_after = intro_by = lit
            title_after, title_by = self.appearance(game, self.title_top, "title", 5.0)
            if intro_after is None:
                return False, "the intro already up at the first look"
            shortest, longest = title_after - intro_by, title_by - intro_after
            good = (longest - shortest <= PRECISION and shortest <= INTRO_RANGE[1] and
                    longest >= INTRO_RANGE[0])
            return good, "shown for %.3f to %.3f s" % (shortest, longest)

        game = self.measure(attempt, "the intro before the title, %.2f s wanted" % INTRO_SECONDS)
        self.wait_for_frame(self.title_start, "title with START selected", 2.0, game)

    def test_intro_frame(self):
        def attempt(game):
            seen, _ = self.wait_for(lambda image: image in (self.intro, self.title_start),
                                    "the intro or the title", game.first_frame_within(), game)
            return seen == self.intro, ("the intro drawn" if seen == self.intro else
                                        "title came before an intro like the drawing")

        self.measure(attempt, "the intro's frame")
        # The screen matched the drawing; its caption also sits where the layout says.
        left, top, right, _ = self.intro.white_box()
        self.assertLessEqual(abs((left + right) / 2 - INTRO_CAPTION_CENTRE_X), 3,
                             "caption centred on x = %d" % INTRO_CAPTION_CENTRE_X)
        self.assertTrue(INTRO_CAPTION_Y <= top <= INTRO_CAPTION_Y + 4,
                        "caption top at y = %d, not %d" % (INTRO_CAPTION_Y, top))

    def test_exit_ends_the_game_after_the_blink(self):
        def attempt(game):
            self.reach_title(game)
            # Space is held until the selected entry blinks.
            chosen_at = self.choose_exit(game).down_at
            # The last nine steps of the blink leave the frame black.
            try:
                self.wait_for(lambda image: image.is_black(), "black frame", 2.0, game)
                black = "black frames seen"
            except AssertionError:
                black = ""
            status = game.watch_exit(game.ends_within(5.0))
            self.assertEqual(status, 0, "exit status after EXIT")
            self.assertEqual(game.left_behind(), [])
            took = game.exited_at - chosen_at
            good = black and took > CHOICE_SECONDS - 0.02
            return good, "ended by %.3f s after Space, %s" % (took, black or "no black frame")

        self.measure(attempt, "EXIT after the blink (%.2f s)" % CHOICE_SECONDS)

    def test_key_ends_the_intro_and_escape_quits_at_once(self):
        def attempt(game):
            _, intro_at = self.wait_for_frame(self.intro, "the intro", game.first_frame_within(),
                                              game)
            pressed_at = self.press("x", gap=0)
            title_after, _ = self.appearance(game, self.title_top, "title", 3.0, intro_at)
            self.wait_for_frame(self.title_start, "title with START selected", 2.0, game)
            escape_at = self.quit_from_title(game)
            self.assertEqual(game.stdout_lines(), [], "nothing is logged before a puzzle")
            key_took = title_after - pressed_at
            escape_took = game.running_at - escape_at
            return (key_took < AT_ONCE and escape_took < game.ends_within(AT_ONCE),
                    "title within %.3f s of the key, game ended within %.3f s of Escape"
                    % (max(key_took, 0.0), escape_took))

        self.measure(attempt, "a key ends the intro and Escape the game at once")


if __name__ == "__main__":
    unittest.main()
