"""The caption and the title menu, played in a real window."""
import time
import unittest

import expected
from game_case import GameTestCase

# The caption lasts 121 logic steps at 60 a second.
INTRO_SECONDS = 121 / 60
# The title blinks for 40 steps after a choice before the scene ends.
CHOICE_SECONDS = 40 / 60
# The strip of the screen where the caption and the title differ.
TOP_STRIP = (0, 0, 1024, 100)


class FrontEndTest(GameTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.title_top = cls.title_start.crop(*TOP_STRIP)

    def wait_for_title_top(self, game, timeout):
        return self.wait_for(lambda image: image == self.title_top, "title", timeout, game,
                             region=TOP_STRIP)

    def test_caption_times_out_then_exit_ends_after_blink(self):
        game = self.launch()
        caption, caption_at = self.wait_for_frame(self.caption, "caption", 10.0, game)
        # The drawn frame matches; its ink also sits where the layout says.
        left, top, right, _ = caption.white_box()
        self.assertLessEqual(abs((left + right) / 2 - 160), 3, "caption centred on x = 160")
        self.assertTrue(40 <= top <= 44, "caption top at y = 40, not %d" % top)

        _, title_at = self.wait_for_title_top(game, 5.0)
        shown_for = title_at - caption_at
        self.note("caption shown for %.3f s" % shown_for)
        self.assertGreater(shown_for, INTRO_SECONDS - 0.15, "caption left too early")
        self.assertLess(shown_for, INTRO_SECONDS + 0.5, "caption stayed too long")
        self.wait_for_frame(self.title_start, "title with START selected", 2.0, game)

        self.press_until("down", lambda image: image == self.title_exit,
                         "title with EXIT selected", game)

        # Space is held until the selected entry blinks.
        _, chosen_at, _ = self.press_until("space", lambda image: image != self.title_exit,
                                           "blink after EXIT", game)
        # The last nine steps of the blink leave the frame black.
        self.wait_for(lambda image: image.is_black(), "black frame at the end of the blink",
                      2.0, game)
        status = game.watch_exit(5.0)
        self.note("EXIT chosen, game ended %.3f s later" % (game.exited_at - chosen_at))
        self.assertEqual(status, 0, "exit status after EXIT")
        self.assertGreater(game.exited_at - chosen_at, CHOICE_SECONDS - 0.05,
                           "EXIT ended the game before the blink")
        self.assertLess(game.exited_at - chosen_at, CHOICE_SECONDS + 1.5)
        self.assertEqual(game.left_behind(), [])

    def test_key_ends_caption_and_escape_quits_at_once(self):
        game = self.launch()
        _, caption_at = self.wait_for_frame(self.caption, "caption", 10.0, game)
        pressed_at = self.press("x")
        _, title_at = self.wait_for_title_top(game, 2.0)
        self.note("key pressed, title %.3f s later" % (title_at - pressed_at))
        self.assertLess(title_at - pressed_at, 0.5, "the key did not end the caption at once")
        self.assertLess(title_at - caption_at, INTRO_SECONDS - 0.3)
        self.wait_for_frame(self.title_start, "title with START selected", 2.0, game)

        self.x.key_down("escape")
        escape_at = time.monotonic()
        status = game.watch_exit(5.0)
        self.x.key_up("escape")
        self.note("Escape pressed, game ended %.3f s later" % (game.exited_at - escape_at))
        self.assertEqual(status, 0, "exit status after Escape")
        self.assertLess(game.exited_at - escape_at, CHOICE_SECONDS - 0.2,
                        "Escape did not end the game at once")
        self.assertEqual(game.left_behind(), [])
        self.assertEqual(game.stdout_lines(), [], "nothing is logged before a puzzle")


if __name__ == "__main__":
    unittest.main()
