"""The game in full screen while the player has switched to another program
(Alt+Tab): it pauses, the tune with it; it comes back at once when the
player switches back; and a close asked for meanwhile (taskkill, which asks
the game's window to close as the taskbar's "Close window" does) ends it
promptly, with the status it has in front.

Another program takes the front as Alt+Tab gives it: our switch_away.exe
(WINDOWS_SWITCH_AWAY), a window of its own brought to the front and held
there, in the game's prefix."""
import os
import threading
import time
import unittest

from harness import puzzle_play as play
from harness import sound
from harness.case import RealGameTestCase
from harness.settings import setting
from windows_case import require_windows_build

# The mixer's output when nothing plays is zero; allow for rounding.
SILENT = 8
# How long the other program holds the front: while a close is asked for,
# longer than any wait for the end; while the pause is heard, a while.
HOLD = 12.0
AWAY = 3.0
# From the other program's window in front to the game switched out, with
# room for a busy machine; the other program's start under Wine.
SWITCH_OUT = 0.5
FRONT_TIMEOUT = 20.0
# How soon the tune plays again after the front comes back: at once, give or
# take the mixer's buffer and a busy machine (the library's own delay was
# 1.2 s).
BACK_AT_ONCE = 0.6
TASKKILL_TIMEOUT = 60


def dos_path(unix_path):
    """The path Wine gives a Linux file outside the prefix's drives."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


class SwitchedAway:
    """The other program, run in a thread, holding the front for `hold`
    seconds; when it took the front and gave it back (`front_at`,
    `back_at`), from the marks it writes as they happen."""

    def __init__(self, game, hold):
        self.status = None
        self.output = ""
        self.marks = os.path.join(game.scratch, "switch-away-marks")
        self.seen = {}
        self.started_at = time.monotonic()
        self.thread = threading.Thread(target=self._run, args=(game, hold), daemon=True)
        self.thread.start()
        self.watcher = threading.Thread(target=self._watch, daemon=True)
        self.watcher.start()

    def _run(self, game, hold):
        self.status, self.output = game.run_alongside(
            [setting("WINDOWS_SWITCH_AWAY"), "%g" % hold, dos_path(self.marks)], hold + 60)

    def _watch(self):
        while self.thread.is_alive():
            try:
                with open(self.marks) as file:
                    for line in file.read().split():
                        self.seen.setdefault(line, time.monotonic())
            except FileNotFoundError:
                pass
            time.sleep(0.01)

    @property
    def front_at(self):
        return self.seen.get("front")

    @property
    def back_at(self):
        return self.seen.get("back")

    def join(self, timeout):
        self.thread.join(timeout)
        self.watcher.join(1.0)
        return self.status, self.output


class SwitchAwayTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_windows_build()
        super().setUpClass()

    def start_playing(self):
        game = self.launch()
        self.reach_title(game)
        play.start_puzzle(self, game)
        time.sleep(1.0)  # the tune plays a while
        return game

    def wait_for_front(self, away):
        deadline = time.monotonic() + FRONT_TIMEOUT
        while away.front_at is None:
            if time.monotonic() > deadline:
                self.fail("the other program never took the front: %r" % (away.join(0),))
            time.sleep(0.02)
        time.sleep(SWITCH_OUT)

    def test_away_the_game_pauses_and_comes_back_at_once(self):
        game = self.start_playing()
        away = SwitchedAway(game, AWAY)
        status, output = away.join(60)
        # Full screen is minimized when it loses the front, and Alt+Tab
        # restores it.
        self.assertEqual((status, [line for line in output.split() if line != "minimized"]),
                         (0, ["front", "back"]), "the other program did not hold the front")
        time.sleep(2.0)  # the tune plays again
        self.assertTrue(game.running(), "the game ended while away")
        capture = sound.Capture.of(game)
        self.assertIsNotNone(capture, "the game never opened the sound card")
        self.assertGreater(capture.loudest(away.started_at - 1.0, away.started_at), SILENT,
                           "the tune was not playing before the switch")
        self.assertLessEqual(capture.loudest(away.front_at + SWITCH_OUT, away.back_at), SILENT,
                             "the tune went on while the game was away")
        back = capture.onset(away.back_at, away.back_at + 2.0, SILENT)
        self.assertIsNotNone(back, "the tune did not come back")
        self.note("the tune again %.2f s after the front came back" % (back - away.back_at))
        self.assertLess(back - away.back_at, BACK_AT_ONCE, "the game came back late")
        self.assertEqual(self.session.close_window(game), 0, "exit status after Alt+F4")

    def test_a_close_while_away_ends_the_game_promptly(self):
        game = self.start_playing()
        away = SwitchedAway(game, HOLD)
        self.wait_for_front(away)
        asked_at = time.monotonic()
        status, output = game.run_alongside(["taskkill.exe", "/im", "kestrelle.exe"],
                                            TASKKILL_TIMEOUT)
        self.assertEqual(status, 0, "taskkill: %r" % output)
        status = game.exit_within(5 + game.exit_allowance)
        self.assertIsNone(away.back_at, "the game ended only after the front came back")
        self.assertEqual(status, 0, "exit status after a close while away")
        self.note("ended %.1f s after the close was asked" % (game.exited_at - asked_at))
        self.assertEqual(game.left_behind(), [], "processes left behind")
        away.join(HOLD + 60)


if __name__ == "__main__":
    unittest.main()
