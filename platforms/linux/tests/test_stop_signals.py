"""Told to stop from outside (Ctrl+C, Ctrl+\\, a closed terminal, a logout or
kill), the game ends through its own shutdown from any scene, and then by
that same signal: never a crash, never a hang. A signal it was started with
ignored (nohup, a shell's background command) stays ignored. (Alt+F4 at
each stage: the suite of a game in a window, tests/e2e/test_close.py.)"""
import os
import shutil
import signal
import time
import unittest

from harness import puzzle_play as play
from harness.case import RealGameTestCase

STOP_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT)
# A shutdown run inside the signal handler crashed in about half the tries,
# at any scene: two tries at each of four stages, and one with the pop-up
# up, let such a fault pass by luck about once in 2^9 per signal.
TRIES = 2
# Well under half a second is what a player sees; this is the test's bound.
END_WITHIN = 1.0
# SIGQUIT's own ending writes a core file: not for a test's folder.
NO_CORE_FILE = (shutil.which("prlimit"), "--core=0", "--")
# How the game is started with a stop signal ignored, the signal, and
# whether the game is a child of what was started.
IGNORED_AT_START = (
    ("SIGHUP under nohup", (shutil.which("nohup"),), signal.SIGHUP, False),
    ("SIGINT in a background command of sh -c", ("/bin/sh", "-c", '"$@" & wait $!', "sh"),
     signal.SIGINT, True),
)
# Long enough for a handled signal to have ended the game several times over.
STILL_PLAYING_AFTER = 1.5


class StopSignalTest(RealGameTestCase):
    # -- the test ------------------------------------------------------------

    def test_each_stop_signal_at_each_stage_ends_the_game_by_that_signal(self):
        stages = ((play.at_intro, TRIES), (play.at_title, TRIES),
                  (play.in_menu_countdown, TRIES), (play.in_play, TRIES),
                  (play.with_popup_up, 1))
        for signal_number in STOP_SIGNALS:
            for reach, tries in stages:
                for attempt in range(tries):
                    with self.subTest(signal=signal_number.name, stage=reach.__name__,
                                      attempt=attempt):
                        self.stop_at(signal_number, reach)

    def test_a_stop_signal_ignored_at_start_stays_ignored(self):
        for what, prefix, signal_number, in_background in IGNORED_AT_START:
            with self.subTest(what):
                game = self.launch(prefix=prefix)
                try:
                    self.reach_title(game)
                    pid = game.process.pid
                    if in_background:
                        with open("/proc/%d/task/%d/children" % (pid, pid)) as children:
                            pid, = map(int, children.read().split())
                    os.kill(pid, signal_number)
                    time.sleep(STILL_PLAYING_AFTER)
                    self.check_running(game, "play after %s" % what)
                    play.start_puzzle(self, game)
                    self.leave_puzzle(game)
                    self.choose_exit(game)
                    self.assertEqual(game.exit_within(5), 0, "exit status after EXIT")
                    self.assertEqual(game.left_behind(), [], "processes left behind")
                finally:
                    game.stop()

    def stop_at(self, signal_number, reach):
        game = self.launch(prefix=NO_CORE_FILE)
        try:
            reach(self, game)
            self.check_running(game, "the signal")
            os.kill(game.process.pid, signal_number)
            sent_at = time.monotonic()
            status = game.watch_exit(END_WITHIN + 4)
            self.assertEqual(status, -signal_number,
                             "exit status %r, not an end by %s" % (status, signal_number.name))
            self.assertLess(game.exited_at - sent_at, END_WITHIN, "the end took too long")
            self.assertEqual(game.left_behind(), [], "processes left behind")
        finally:
            game.stop()


if __name__ == "__main__":
    unittest.main()
