"""The one base of every test that runs the real game: the platform's
screen for the test class (a private X server, or a browser page), games
started on it, the press rule and the looks as a
test uses them (failing when what it waits for never comes), the route
through the intro and the title, and what a failed test leaves behind (the
screen, the output and the recorded sound, in KESTRELLE_ARTIFACTS)."""
import os
import signal
import sys
import time
import unittest

from . import frames
from .session import KEY_GAP, LOOK_GAP, PRESS_TIMEOUT, PRESS_TRIES, SCREEN_LOOK_GAP, Session


def _end_on_terminate(signum, frame):
    # Stopped from outside (a time limit): end the run at once; the exit
    # handlers stop the games and the X server and remove the scratch
    # folders.
    raise KeyboardInterrupt("stopped by signal %d" % signum)


signal.signal(signal.SIGTERM, _end_on_terminate)


class Timeout(AssertionError):
    pass


class RealGameTestCase(unittest.TestCase):
    session = None
    # What the test's keys go through, if not the screen's keyboard (as
    # Session's hands).
    hands = None

    @classmethod
    def setUpClass(cls):
        cls.session = Session(hands=cls.hands).start()
        cls.x = cls.session.x

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def setUp(self):
        self.games = []
        self.addCleanup(self._clean_up_games)

    def _clean_up_games(self):
        for key in list(self.x.held):
            self.x.key_up(key)
        failed = self._outcome_failed()
        folder = os.environ.get("KESTRELLE_ARTIFACTS")
        for number, game in enumerate(self.games):
            if failed and folder:
                game.keep(folder, "%s-game%d" % (self.id(), number))
            game.remove()

    def _outcome_failed(self):
        outcome = getattr(self, "_outcome", None)
        result = getattr(outcome, "result", None)
        if result is None:
            return True
        problems = getattr(result, "failures", []) + getattr(result, "errors", [])
        return any(test is self for test, _ in problems) or sys.exc_info()[0] is not None

    def note(self, text):
        """A measured figure, for the test log."""
        sys.stderr.write("    %s: %s\n" % (self._testMethodName, text))

    def launch(self, **options):
        """A game on this class's screen (options as for GameProcess or
        BrowserGame, and with_display=False for no X display)."""
        game = self.session.launch(**options)
        self.games.append(game)
        return game

    def press(self, key, **timing):
        return self.session.press(key, **timing)

    def fail_with(self, image, message, kind=AssertionError, expected_frame=None):
        """Fails, keeping the screen (and the frame expected) as PNG files."""
        folder = os.environ.get("KESTRELLE_ARTIFACTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            stem = os.path.join(folder, "%s-%d" % (self.id(), int(time.time() * 1000)))
            image.save_png(stem + "-screen.png")
            message += " (screen saved as %s-screen.png)" % stem
            if expected_frame is not None:
                expected_frame.save_png(stem + "-expected.png")
        raise kind(message)

    # -- hands and eyes that fail the test -----------------------------------

    def press_expecting(self, key, seen, what, game=None, region=None, timeout=PRESS_TIMEOUT,
                        tries=PRESS_TRIES, gap=KEY_GAP):
        """The press rule, watching the screen (or a region of it) for what
        seen(image) looks for; returns the Press. Fails when no try shows
        it (or the game ended)."""
        press = self.session.press_until(key, lambda: seen(self.screen(region)), region, game,
                                         timeout, tries, gap=gap)
        if press is None:
            self.give_up(game, what, "no %s after pressing %s" % (what, key))
        if press.tries > 1:
            self.note("%s seen at try %d" % (what, press.tries))
        return press

    def screen(self, region=None):
        return self.session.look(region)

    def check_running(self, game, what):
        if game is not None and not game.running():
            self.fail_with(self.screen(), "the game ended (status %r) while waiting for %s"
                           % (game.poll(), what))

    def give_up(self, game, what, message):
        """Fails a wait for `what`: the game ended, or it never came."""
        self.check_running(game, what)
        self.fail_with(self.screen(), message, Timeout)

    def wait_for(self, looks_right, what, timeout, game=None, region=None):
        """Grabs the screen (or a region of it) until looks_right(image)
        holds; returns the image and the moment of that grab. Fails after
        `timeout` seconds, or at once when the game has ended. A single grab
        each time, not a settled look: what a test waits for is a whole
        frame, which a frame half drawn does not pass for."""
        deadline = time.monotonic() + timeout
        while True:
            looked_at = time.monotonic()
            image = self.session.x.grab(*(region or ()))
            if looks_right(image):
                return image, looked_at
            self.check_running(game, what)
            if time.monotonic() > deadline:
                self.fail_with(image, "no %s within %.1f s" % (what, timeout), Timeout)
            time.sleep(LOOK_GAP if region else SCREEN_LOOK_GAP)

    def wait_for_frame(self, frame, what, timeout, game=None):
        return self.wait_for(lambda image: image == frame, what, timeout, game)

    # -- the route, with the title's exact frame checked ---------------------

    def reach_title(self, game):
        """The harness's skip_intro, which must end on the title exactly as
        drawn with START selected."""
        if not self.session.skip_intro(game, title_seen=self.session.title_frame_showing):
            self.give_up(game, "the title", "no title with START selected after the intro")

    def leave_puzzle(self, game):
        """Escape from a puzzle game, until the title shows START selected.
        Returns the Press."""
        press = self.session.back_to_title(game, self.session.title_frame_showing)
        if press is None:
            self.give_up(game, "the title", "no title with START selected after Escape")
        return press

    def choose_exit(self, game):
        """From the title with START selected: Down to EXIT, then Space held
        until the entry blinks. Returns the Press of Space."""
        exit_frame = frames.title_frame("exit")
        self.press_expecting("down", lambda image: image == exit_frame,
                             "title with EXIT selected", game)
        return self.press_expecting("space", lambda image: image != exit_frame,
                                    "blink after EXIT", game)

    def quit_from_title(self, game):
        """The route's way out: Escape on the title until the game ends.
        Returns the moment of the key-down that ended it."""
        self.assertEqual(self.session.leave(game), 0, "exit status after Escape on the title")
        self.assertEqual(game.left_behind(), [], "processes left behind")
        return self.session.last_press.down_at
