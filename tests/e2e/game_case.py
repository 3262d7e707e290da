"""The base of every end-to-end test: the harness's private X server for the
test class and games started on it, with the ways a player acts and looks
and the frames the game should show."""
import time

import board as board_model
import expected
from harness.case import RealGameTestCase, Timeout

# The game reads the keys once per logic step (1/60 s), but its window sees
# key events only when its input handling gets a turn, which on a busy
# machine can take several steps. So a key is held until the screen shows
# that it acted, and after the release the next press waits long enough for
# the release to be seen.
KEY_HOLD = 0.08  # for keys whose effect cannot be seen
KEY_GAP = 0.07
# Tries of a press whose effect does not show: its key-down may have met a
# latch still set, because the game had not yet seen the release before it
# (or, at a scene's start, because the scene sets it). A key that does
# nothing fails every try. After a failed try the gap is longer.
PRESS_TRIES = 3
RETRY_GAP = 0.3
# Between two looks at the screen: every grab makes the X server copy the
# pixels, time in which the game can neither show its next frame nor, on
# a busy machine, take in key events. Whole-screen looks rest longer.
LOOK_GAP = 0.01
SCREEN_LOOK_GAP = 0.03


class GameTestCase(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        cls.caption = expected.caption_frame()
        cls.title_start, cls.title_exit = expected.title_frames()
        cls.tiles = expected.piece_tiles()
        super().setUpClass()

    # -- hands ---------------------------------------------------------------

    def press(self, key, hold=KEY_HOLD, gap=KEY_GAP):
        """Presses and releases a key whose effect is not watched; returns
        the moment it went down."""
        return self.session.press(key, hold, gap)

    def press_until(self, key, seen, what, game=None, region=None, timeout=1.5,
                    tries=PRESS_TRIES, required=True):
        """Holds a key down until the screen (or a region of it) shows what
        `seen(image)` looks for, then releases it. Returns (the value of
        seen, the moment of that key-down, the moment it was seen). When no
        try shows it: fails, or returns None if not `required`."""
        image = None
        for attempt in range(tries):
            self.x.key_down(key)
            down_at = time.monotonic()
            try:
                while True:
                    image = self.screen(region)
                    result = seen(image)
                    if result:
                        seen_at = time.monotonic()
                        if attempt:
                            self.note("%s seen at try %d" % (what, attempt + 1))
                        return result, down_at, seen_at
                    if game is not None and not game.running():
                        self.fail_with(image, "the game ended (status %r) while waiting for %s"
                                       % (game.process.poll(), what))
                    if time.monotonic() - down_at > timeout:
                        break
                    self.rest_between_looks(region)
            finally:
                self.x.key_up(key)
                time.sleep(KEY_GAP)
            time.sleep(RETRY_GAP)
        if not required:
            return None
        self.fail_with(self.screen(), "no %s after %d presses of %s" % (what, tries, key),
                       Timeout)

    # -- eyes ----------------------------------------------------------------

    def screen(self, region=None):
        """A settled grab: the game draws in pieces, so a single grab can
        catch a frame half drawn; two equal grabs in a row cannot."""
        region = region or ()
        image = self.x.grab(*region)
        while True:
            again = self.x.grab(*region)
            if again == image:
                return image
            image = again

    @staticmethod
    def rest_between_looks(region):
        time.sleep(LOOK_GAP if region else SCREEN_LOOK_GAP)

    def wait_for(self, looks_right, what, timeout, game=None, region=None):
        """Grabs the screen (or a region of it) until `looks_right(image)`
        holds; returns the image and the moment it was grabbed. Fails after
        `timeout` seconds, or at once when the game has ended."""
        deadline = time.monotonic() + timeout
        while True:
            grabbed_at = time.monotonic()
            image = self.screen(region)
            if looks_right(image):
                return image, grabbed_at
            if game is not None and not game.running():
                self.fail_with(image, "the game ended (status %r) while waiting for %s"
                               % (game.process.poll(), what))
            if time.monotonic() > deadline:
                self.fail_with(self.screen(), "no %s within %.1f s" % (what, timeout), Timeout)
            self.rest_between_looks(region)

    def wait_for_frame(self, frame, what, timeout, game=None):
        return self.wait_for(lambda image: image == frame, what, timeout, game)

    # -- scenes --------------------------------------------------------------

    def skip_caption(self, game):
        """Waits for the caption, ends it with a key and waits for the title.
        (On a busy machine the caption can be over before it is seen.)"""
        seen, _ = self.wait_for(lambda image: image in (self.caption, self.title_start),
                                "caption or title", 10.0, game)
        if seen == self.caption:
            self.press("x")
        return self.wait_for_frame(self.title_start, "title with START selected", 3.0, game)

    def leave_puzzle(self, game):
        """Escape from a puzzle game, until the title shows START selected.
        Returns the moments of the key-down and of the title seen."""
        _, down_at, seen_at = self.press_until("escape", lambda image: image == self.title_start,
                                               "title with START selected after Escape", game)
        return down_at, seen_at

    def quit_from_title(self, game):
        """Escape on the title, held until the game ends. Returns the moment
        of the key-down that ended it."""
        for attempt in range(PRESS_TRIES):
            self.x.key_down("escape")
            down_at = time.monotonic()
            try:
                status = game.watch_exit(1.0)
            finally:
                self.x.key_up("escape")
            if status is not None:
                break
            # A press that came before the title's first step meets the
            # latch its start sets, as a held key would: press again.
            time.sleep(RETRY_GAP)
        self.assertEqual(status, 0, "exit status after Escape on the title")
        self.assertEqual(game.left_behind(), [])
        return down_at

    def start_puzzle(self, game, log_lines_before=0):
        """From the title screen with START selected: Space, the setup log, and
        the board drawn as the log tells. Returns (board, frame)."""
        # The chosen entry blinks at once: release Space then.
        _, self.start_pressed_at, _ = self.press_until(
            "space", lambda image: image != self.title_start, "blink after START", game)
        wanted = log_lines_before + 17
        self.assertTrue(game.out.wait_for(wanted, 5.0),
                        "setup log: %r" % game.stdout_lines()[log_lines_before:])
        lines = game.stdout_lines()
        self.assertEqual(len(lines), wanted, "extra lines on standard output: %r" % lines)
        logged = board_model.parse_setup_log(lines[log_lines_before:])
        frame, _ = self.wait_for(lambda image: self.read_board(image) == logged,
                                 "board of the setup log", 5.0, game)
        return logged, frame

    def read_board(self, image):
        return board_model.read_screen(image, self.tiles)
