"""The base of every end-to-end test: the harness's private X server for the
test class and games started on it, with the ways a player acts and looks
and the frames the game should show."""
import time

import board as board_model
import expected
from harness.case import RealGameTestCase, Timeout
from harness.session import LOOK_GAP, PRESS_TIMEOUT, PRESS_TRIES, SCREEN_LOOK_GAP, Session


def look_gap(region):
    """The rest between two looks: longer after a look at the whole screen."""
    return LOOK_GAP if region else SCREEN_LOOK_GAP


class FrameSession(Session):
    """The harness's session, telling the caption and the title (with START
    selected) by their exact frames."""
    caption = None
    title = None

    def caption_showing(self):
        return self.look() == self.caption

    def title_showing(self):
        return self.look() == self.title


class GameTestCase(RealGameTestCase):
    session_class = FrameSession

    @classmethod
    def setUpClass(cls):
        cls.caption = expected.caption_frame()
        cls.title_start, cls.title_exit = expected.title_frames()
        cls.tiles = expected.piece_tiles()
        super().setUpClass()
        cls.session.caption, cls.session.title = cls.caption, cls.title_start

    # -- hands ---------------------------------------------------------------

    def press_until(self, key, seen, what, game=None, region=None, timeout=PRESS_TIMEOUT,
                    tries=PRESS_TRIES, required=True):
        """The harness's press rule, watching the screen (or a region of it)
        for what `seen(image)` looks for. Returns (the value of seen, the
        moment of that key-down, the moment it was seen). When no try shows
        it: fails, or returns None if not `required`."""
        press = self.session.press_until(key, lambda: seen(self.screen(region)), timeout, tries,
                                         game, look_gap(region))
        if press is not None:
            if press.tries > 1:
                self.note("%s seen at try %d" % (what, press.tries))
            return press.value, press.down_at, press.seen_at
        if not required:
            self.check_running(game, what)
            return None
        self.give_up(game, what, "no %s after %d presses of %s" % (what, tries, key))

    # -- eyes ----------------------------------------------------------------

    def screen(self, region=None):
        return self.session.look(region)

    def check_running(self, game, what):
        if game is not None and not game.running():
            self.fail_with(self.screen(), "the game ended (status %r) while waiting for %s"
                           % (game.process.poll(), what))

    def give_up(self, game, what, message):
        """Fails a wait for `what`: the game ended, or it never came."""
        self.check_running(game, what)
        self.fail_with(self.screen(), message, Timeout)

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
            self.check_running(game, what)
            if time.monotonic() > deadline:
                self.fail_with(self.screen(), "no %s within %.1f s" % (what, timeout), Timeout)
            time.sleep(look_gap(region))

    def wait_for_frame(self, frame, what, timeout, game=None):
        return self.wait_for(lambda image: image == frame, what, timeout, game)

    # -- the harness's route, with the frames checked ----------------------

    def skip_caption(self, game):
        """The route's caption to title, which must show START selected."""
        if not self.session.skip_caption(game):
            self.give_up(game, "the title", "no title with START selected after the caption")

    def leave_puzzle(self, game):
        """Escape from a puzzle game, until the title shows START selected.
        Returns the moments of the key-down and of the title seen."""
        press = self.session.back_to_title(game)
        if press is None:
            self.give_up(game, "the title", "no title with START selected after Escape")
        return press.down_at, press.seen_at

    def quit_from_title(self, game):
        """The route's way out: Escape on the title until the game ends.
        Returns the moment of the key-down that ended it."""
        self.assertEqual(self.session.leave(game), 0, "exit status after Escape on the title")
        self.assertEqual(game.left_behind(), [])
        return self.session.last_press.down_at

    def start_puzzle(self, game, log_lines_before=0):
        """From the title screen with START selected: the route's START, the
        setup log, and the board drawn as the log tells. Returns (board,
        frame)."""
        press = self.session.start_game(game)
        if press is None:
            self.give_up(game, "a game", "no blink and setup log after START")
        self.start_pressed_at = press.down_at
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
