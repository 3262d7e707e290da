"""The base of every test that runs the real game: a private X server for
the test class, games started on it, and what a failed test leaves behind
(the screen, the output and the recorded sound, in KESTRELLE_ARTIFACTS)."""
import os
import signal
import sys
import time
import unittest

from .session import Session


def _end_on_terminate(signum, frame):
    # Stopped from outside (a time limit): end the run at once; the exit
    # handlers stop the games and the X server and remove the scratch
    # folders.
    raise KeyboardInterrupt("stopped by signal %d" % signum)


signal.signal(signal.SIGTERM, _end_on_terminate)


class Timeout(AssertionError):
    pass


class RealGameTestCase(unittest.TestCase):
    session_class = Session
    session = None

    @classmethod
    def setUpClass(cls):
        cls.session = cls.session_class().start()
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
        """A game on this class's X server (options as for GameProcess, and
        with_display=False for none)."""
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
