"""Told to stop from outside (Ctrl+C, Ctrl+\\, a closed terminal, a logout or
kill), the game ends through its own shutdown from any scene, and then by
that same signal: never a crash, never a hang."""
import os
import shutil
import signal
import time
import unittest

from harness.session import MENU_AREA
from puzzle_play import PuzzleTestCase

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


class StopSignalTest(PuzzleTestCase):
    # -- the stages a signal is sent at --------------------------------------

    def at_caption(self, game):
        self.wait_for_frame(self.caption, "the caption", 15, game)

    def at_title(self, game):
        self.skip_caption(game)

    def in_menu_countdown(self, game):
        """START chosen: the menu blinks for 40 steps before the game."""
        self.skip_caption(game)
        menu = self.screen(MENU_AREA)
        self.press_until("space", lambda image: image != menu, "the menu's blink", game,
                         region=MENU_AREA)

    def in_play(self, game):
        self.skip_caption(game)
        self.start_puzzle(game)

    def with_popup_up(self, game):
        """A bump into the nearest piece: the pop-up stays up."""
        self.skip_caption(game)
        for attempt in range(BOARDS_TO_TRY):
            board, _ = self.start_puzzle(game, 17 * attempt)
            player, board, _, _, _ = self.find_player(game, board)
            if player is not None and self.bump_nearest(game, board, player) is not None:
                return
            self.leave_puzzle(game)  # the piece walled in, or not to be told: another board
            time.sleep(1.0)  # the board is seeded by the clock's second
        self.fail("no board out of %d let the player's piece bump" % BOARDS_TO_TRY)

    # -- the test ------------------------------------------------------------

    def test_each_stop_signal_at_each_stage_ends_the_game_by_that_signal(self):
        stages = ((self.at_caption, TRIES), (self.at_title, TRIES),
                  (self.in_menu_countdown, TRIES), (self.in_play, TRIES),
                  (self.with_popup_up, 1))
        for signal_number in STOP_SIGNALS:
            for reach, tries in stages:
                for attempt in range(tries):
                    with self.subTest(signal=signal_number.name, stage=reach.__name__,
                                      attempt=attempt):
                        self.stop_at(signal_number, reach)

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
