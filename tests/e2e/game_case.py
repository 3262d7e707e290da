"""The base of every end-to-end test: a private X server for the test class,
games started on it, and the ways a player acts and looks."""
import os
import signal
import sys
import time
import unittest

import board as board_model
import expected
from game_process import GameProcess
from xserver import VirtualXServer, XClient

# Holding a key for a few logic steps (1/60 s each) makes sure a step sees it
# down; the same after the release makes sure one sees it up again.
KEY_HOLD = 0.05
KEY_GAP = 0.05


def _end_on_terminate(signum, frame):
    # ctest stops a test that runs too long with SIGTERM: leave through the
    # clean-ups, so that no game or X server outlives the test.
    raise SystemExit("stopped by signal %d" % signum)


signal.signal(signal.SIGTERM, _end_on_terminate)


class Timeout(AssertionError):
    pass


class GameTestCase(unittest.TestCase):
    x_server = None
    x = None

    @classmethod
    def setUpClass(cls):
        cls.x_server = VirtualXServer()
        try:
            cls.x_server.start()
            cls.x = XClient(cls.x_server.display)
        except BaseException:
            cls.x_server.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls.x is not None:
            cls.x.close()
            cls.x = None
        cls.x_server.stop()

    def setUp(self):
        self.games = []
        self.addCleanup(self._clean_up_games)

    def _clean_up_games(self):
        for key in list(self.x.held):
            self.x.key_up(key)
        failed = self._outcome_failed()
        for number, game in enumerate(self.games):
            if failed and os.environ.get("E2E_ARTIFACTS"):
                game.keep(os.environ["E2E_ARTIFACTS"], "%s-game%d" % (self.id(), number))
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

    # -- games ---------------------------------------------------------------

    def launch(self, leave_out=(), with_display=True):
        game = GameProcess(self.x_server.display, leave_out, with_display)
        self.games.append(game)
        return game.start()

    # -- hands ---------------------------------------------------------------

    def press(self, key, hold=KEY_HOLD, gap=KEY_GAP):
        """Presses and releases a key; returns the moment it went down."""
        self.x.key_down(key)
        down_at = time.monotonic()
        time.sleep(hold)
        self.x.key_up(key)
        time.sleep(gap)
        return down_at

    # -- eyes ----------------------------------------------------------------

    def screen(self):
        return self.x.grab()

    def wait_for(self, looks_right, what, timeout, game=None, region=None):
        """Grabs the screen (or a region of it) until `looks_right(image)`
        holds; returns the image and the moment it was grabbed. Fails after
        `timeout` seconds, or at once when the game has ended."""
        deadline = time.monotonic() + timeout
        while True:
            grabbed_at = time.monotonic()
            image = self.x.grab(*region) if region else self.x.grab()
            if looks_right(image):
                return image, grabbed_at
            if game is not None and not game.running():
                self.fail_with(image, "the game ended (status %r) while waiting for %s"
                               % (game.process.poll(), what))
            if time.monotonic() > deadline:
                self.fail_with(image, "no %s within %.1f s" % (what, timeout), Timeout)

    def wait_for_frame(self, frame, what, timeout, game=None):
        return self.wait_for(lambda image: image == frame, what, timeout, game)

    def assert_frame(self, image, frame, what):
        if image != frame:
            self.fail_with(image, "%s differs from the expected frame within %r"
                           % (what, image.differences(frame)), expected_frame=frame)

    def fail_with(self, image, message, kind=AssertionError, expected_frame=None):
        folder = os.environ.get("E2E_ARTIFACTS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            stem = os.path.join(folder, "%s-%d" % (self.id(), int(time.time() * 1000)))
            expected.write_png(image, stem + "-screen.png")
            message += " (screen saved as %s-screen.png)" % stem
            if expected_frame is not None:
                expected.write_png(expected_frame, stem + "-expected.png")
        raise kind(message)

    # -- the puzzle ----------------------------------------------------------

    def start_puzzle(self, game, title_frame, log_lines_before=0):
        """From the title screen with START selected: Space, the setup log, and
        the board drawn as the log tells. Returns (board, frame)."""
        self.press("space")
        wanted = log_lines_before + 17
        self.assertTrue(game.out.wait_for(wanted, 5.0),
                        "setup log: %r" % game.stdout_lines()[log_lines_before:])
        lines = game.stdout_lines()
        self.assertEqual(len(lines), wanted, "extra lines on standard output: %r" % lines)
        logged = board_model.parse_setup_log(lines[log_lines_before:])
        frame, _ = self.wait_for(lambda image: board_model.read_screen(image, self.tiles) == logged,
                                 "board of the setup log", 5.0, game)
        return logged, frame

    def read_board(self, image):
        return board_model.read_screen(image, self.tiles)
