"""Told to stop from outside (Ctrl+C, Ctrl+\\, a closed terminal, a logout or
kill), the game ends through its own shutdown from any scene, and then by
that same signal: never a crash, never a hang. A signal it was started with
ignored (nohup, a shell's background command) stays ignored. Alt+F4 ends it
from any scene with status 0, as EXIT does."""
import os
import shutil
import signal
import time
import unittest

from harness import puzzle_play as play
from harness import frames
from harness.case import RealGameTestCase

STOP_SIGNALS = (signal.SIGINT, signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT)
# A shutdown run inside the signal handler crashed in about half the tries,
# at any scene: two tries at each of four stages, and one with the pop-up
# up, let such a fault pass by luck about once in 2^9 per signal.
TRIES = 2
# Well under half a second is what a player sees; this is the test's bound.
END_WITHIN = 1.0
# Boards on which the player's piece can neither be told nor bump are rare.
BOARDS_TO_TRY = 3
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
    # -- the stages a signal is sent at --------------------------------------

    def at_intro(self, game):
        self.wait_for_frame(frames.intro_frame(), "the intro", 15, game)

    def at_title(self, game):
        self.reach_title(game)

    def in_menu_countdown(self, game):
        """START chosen: the menu blinks for 40 steps before the game."""
        self.reach_title(game)
        menu_region = frames.region("title_menu")
        menu = self.screen(menu_region)
        self.press_expecting("space", lambda image: image != menu, "the menu's blink", game,
                             menu_region)

    def in_play(self, game):
        self.reach_title(game)
        play.start_puzzle(self, game)

    def with_popup_up(self, game):
        """A bump into the nearest piece: the pop-up stays up."""
        self.reach_title(game)
        board, _, _ = play.start_puzzle(self, game)
        for attempt in range(BOARDS_TO_TRY):
            player, board, _, _, _ = play.find_player(self, game, board)
            if player is not None and play.bump_nearest(self, game, board, player) is not None:
                return
            if attempt + 1 < BOARDS_TO_TRY:
                # The piece walled in, or not to be told: another board.
                board, _, _ = play.new_board(self, game, attempt)
        self.fail("no board out of %d let the player's piece bump" % BOARDS_TO_TRY)

    # -- the test ------------------------------------------------------------

    def test_each_stop_signal_at_each_stage_ends_the_game_by_that_signal(self):
        stages = ((self.at_intro, TRIES), (self.at_title, TRIES),
                  (self.in_menu_countdown, TRIES), (self.in_play, TRIES),
                  (self.with_popup_up, 1))
        for signal_number in STOP_SIGNALS:
            for reach, tries in stages:
                for attempt in range(tries):
                    with self.subTest(signal=signal_number.name, stage=reach.__name__,
                                      attempt=attempt):
                        self.stop_at(signal_number, reach)

    def test_alt_f4_at_each_stage_ends_the_game_as_exit_does(self):
        for reach in (self.at_intro, self.at_title, self.in_menu_countdown, self.in_play,
                      self.with_popup_up):
            with self.subTest(stage=reach.__name__):
                game = self.launch()
                try:
                    reach(game)
                    self.assertEqual(self.session.close_window(game), 0, "exit status")
                    self.assertEqual(game.left_behind(), [], "processes left behind")
                finally:
                    game.stop()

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
            reach(game)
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
