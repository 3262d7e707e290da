"""A sound that fails as the game starts it (a sound device asked for and
missing, or no sound at all where the game runs): the game says so once,
with the reason below, and plays on silently. The game under test says how
its sound is made to fail (fail_sound()) and what reason it must give."""
import unittest

from harness import puzzle_play as play
from harness.board import SETUP_LOG_LINES, is_setup_line
from harness.case import RealGameTestCase
from harness.session import setups_logged

SOUND_MESSAGE = "Error initialising sound system"
MESSAGE_LINES = 2  # the message, and the reason below it


class FailingSoundTest(RealGameTestCase):
    def test_a_failing_sound_is_told_once_and_the_game_plays_on(self):
        reasons = []
        game = self.launch(record_sound=False,
                           prepare=lambda game: reasons.append(game.fail_sound()))
        # A message the game waits on is read (and closed) as it comes; one
        # written to standard output, once the game has ended.
        message = game.read_message(game.first_frame_within()) if game.messages_wait else None
        if game.messages_wait:
            self.assertIsNotNone(message, "no message (status %r)" % game.wait_exit(0))
        self.reach_title(game)
        # A message written to standard output, its two lines, comes before
        # the setup log.
        play.start_puzzle(self, game, MESSAGE_LINES if game.messages_on_stdout else 0)
        if game.messages_wait:
            self.assertIsNone(game.read_message(1.0), "a second message")
        self.assertFalse(game.sound_opened(), "a sound opened although it failed")
        self.leave_puzzle(game)
        self.quit_from_title(game)
        game.stop()  # collects the last output
        if not game.messages_wait:
            message = game.read_message(0)
            self.assertIsNotNone(message, "no message on standard output")

        said, reason = (message.split("\n") + [""])[:2]
        self.assertEqual(said, SOUND_MESSAGE, "the message: %r" % message)
        self.assertEqual(message.count(SOUND_MESSAGE), 1, "the message, once: %r" % message)
        if reasons[0] is None:
            # The library's own reason, whatever it is, below the message.
            self.assertTrue(reason.strip() and not is_setup_line(reason),
                            "no reason below the message: %r" % message)
        else:
            self.assertEqual(message, "%s\n%s\n" % (SOUND_MESSAGE, reasons[0]))
        self.assertEqual(game.complaints(), [], "complaints on standard error")
        told = message.splitlines() if game.messages_on_stdout else []
        lines = game.stdout_lines()
        self.assertEqual([line for line in lines if not is_setup_line(line)], told,
                         "on standard output besides the setup log")
        self.assertEqual(len(lines) - len(told), SETUP_LOG_LINES * setups_logged(game),
                         "only whole setup logs besides the message")


if __name__ == "__main__":
    unittest.main()
