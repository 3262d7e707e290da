"""The game stopped for two seconds (SIGSTOP, then SIGCONT) catches up the
steps that piled up meanwhile and goes on: during a puzzle it still answers
the keys and leaves cleanly; during the intro, the two seconds count toward
the intro's timeout."""
import os
import signal
import time
import unittest

from harness.case import RealGameTestCase
from harness.session import wait_until

STALL_SECONDS = 2


class StallTest(RealGameTestCase):
    def test_a_stall_in_a_puzzle_game(self):
        session = self.session
        game = self.launch()
        self.assertTrue(session.skip_intro(game), "no title after the intro")
        self.assertIsNotNone(session.start_game(game), "no puzzle started")
        session.press("right")  # a step that the stalled steps follow
        os.kill(game.process.pid, signal.SIGSTOP)
        time.sleep(STALL_SECONDS)
        os.kill(game.process.pid, signal.SIGCONT)
        self.assertTrue(game.running(), "the game died during the stall")
        # Still playing: back to the title, a second game, and out.
        self.assertIsNotNone(session.back_to_title(game), "Escape did not lead back to the title")
        self.assertTrue(session.play_one_game(game), "a second game did not start and end")
        self.assertEqual(session.leave(game), 0, "exit status after Escape on the title")

    def test_a_stall_in_the_intro_counts_toward_its_time(self):
        # The intro lasts 120 steps (two seconds) from its start; stopped at
        # once for two and a half seconds, its steps are all due when it goes
        # on, and the title must follow at once. One second after it goes on,
        # the game is stopped again and the screen read while it stands
        # still: the title must be there, where without the catch-up the
        # intro would still run for the rest of its two seconds.
        session = self.session
        game = self.launch()
        self.assertTrue(wait_until(session.intro_showing, 15), "the intro never showed")
        os.kill(game.process.pid, signal.SIGSTOP)
        time.sleep(STALL_SECONDS + 0.5)
        os.kill(game.process.pid, signal.SIGCONT)
        time.sleep(1)
        os.kill(game.process.pid, signal.SIGSTOP)
        title, intro = session.title_showing(), session.intro_showing()
        os.kill(game.process.pid, signal.SIGCONT)
        self.assertFalse(intro, "the intro still showed one second after the game went on")
        self.assertTrue(title, "neither the intro nor the title showed after the stall")
        self.assertEqual(session.leave(game), 0, "exit status after Escape")


if __name__ == "__main__":
    unittest.main()
