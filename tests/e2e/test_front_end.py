"""The caption and the title menu, played in a real window."""
import time
import unittest

from game_case import GameTestCase

# The caption lasts 121 logic steps at 60 a second; the title shows at the
# first frame after the last of them.
INTRO_SECONDS = 121 / 60
INTRO_RANGE = (INTRO_SECONDS - 0.07, INTRO_SECONDS + 0.3)
# The title blinks for 40 steps after a choice before the scene ends.
CHOICE_SECONDS = 40 / 60
# The strip of the screen where the caption and the title differ.
TOP_STRIP = (0, 0, 1024, 100)
# A measurement whose bounds lie further apart than this says too little
# (the machine was too busy to watch closely); it is made again.
PRECISION = 0.25
MEASUREMENTS = 3


class FrontEndTest(GameTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.caption_top = cls.caption.crop(*TOP_STRIP)
        cls.title_top = cls.title_start.crop(*TOP_STRIP)

    def appearance(self, game, wanted, what, timeout, other_at=None):
        """Watches the top strip closely until it shows `wanted`. Returns the
        bounds of the moment it first appeared: after the start of the last
        grab that showed something else (or `other_at`, a moment when it
        was not there yet), by the end of the first that showed it."""
        deadline = time.monotonic() + timeout
        while True:
            started = time.monotonic()
            image = self.x.grab(*TOP_STRIP)
            if image == wanted:
                return other_at, time.monotonic()
            other_at = started
            if not game.running() or started > deadline:
                self.fail_with(self.screen(), "no %s within %.1f s" % (what, timeout))

    def test_caption_lasts_two_seconds(self):
        for measurement in range(MEASUREMENTS):
            game = self.launch()
            caption_after, caption_by = self.appearance(game, self.caption_top, "caption", 10.0)
            title_after, title_by = self.appearance(game, self.title_top, "title", 5.0)
            if caption_after is None:
                continue
            shortest, longest = title_after - caption_by, title_by - caption_after
            self.note("caption shown for %.3f to %.3f s" % (shortest, longest))
            self.assertLessEqual(shortest, INTRO_RANGE[1], "the caption stayed too long")
            self.assertGreaterEqual(longest, INTRO_RANGE[0], "the caption left too early")
            if longest - shortest <= PRECISION:
                self.wait_for_frame(self.title_start, "title with START selected", 2.0, game)
                return
            game.remove()
        self.fail("the machine was too busy to time the caption in %d tries" % MEASUREMENTS)

    def test_caption_frame_and_exit_after_the_blink(self):
        game = self.launch()
        caption, _ = self.wait_for_frame(self.caption, "caption", 10.0, game)
        # The frame matches the drawing; its ink also sits where the layout says.
        left, top, right, _ = caption.white_box()
        self.assertLessEqual(abs((left + right) / 2 - 160), 3, "caption centred on x = 160")
        self.assertTrue(40 <= top <= 44, "caption top at y = 40, not %d" % top)
        self.wait_for_frame(self.title_start, "title with START selected", 5.0, game)

        self.press_until("down", lambda image: image == self.title_exit,
                         "title with EXIT selected", game)
        # Space is held until the selected entry blinks.
        _, chosen_at, _ = self.press_until("space", lambda image: image != self.title_exit,
                                           "blink after EXIT", game)
        # The last nine steps of the blink leave the frame black.
        self.wait_for(lambda image: image.is_black(), "black frame at the end of the blink",
                      2.0, game)
        status = game.watch_exit(5.0)
        self.note("EXIT chosen, game ended by %.3f s later" % (game.exited_at - chosen_at))
        self.assertEqual(status, 0, "exit status after EXIT")
        self.assertGreater(game.exited_at - chosen_at, CHOICE_SECONDS - 0.02,
                           "EXIT ended the game before the blink")
        self.assertLess(game.running_at - chosen_at, CHOICE_SECONDS + 1.0)
        self.assertEqual(game.left_behind(), [])

    def test_key_ends_caption_and_escape_quits_at_once(self):
        game = self.launch()
        _, caption_at = self.wait_for_frame(self.caption, "caption", 10.0, game)
        pressed_at = self.press("x", gap=0)
        title_after, _ = self.appearance(game, self.title_top, "title", 3.0, caption_at)
        self.note("key pressed, title within %.3f s" % (title_after - pressed_at))
        self.assertLess(title_after - pressed_at, 0.5, "the key did not end the caption at once")
        self.wait_for_frame(self.title_start, "title with START selected", 2.0, game)

        escape_at = self.quit_from_title(game)
        self.note("Escape pressed, game ended within %.3f s" % (game.running_at - escape_at))
        self.assertLess(game.running_at - escape_at, CHOICE_SECONDS - 0.1,
                        "Escape did not end the game at once")
        self.assertEqual(game.stdout_lines(), [], "nothing is logged before a puzzle")


if __name__ == "__main__":
    unittest.main()
