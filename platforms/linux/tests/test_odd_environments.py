"""The game where the machine lacks something: no sound device, no use of
the mouse. (No display at all: the end-to-end start-up test; a sound driver
asked for and missing: the game's own suite of a failing sound,
tests/e2e/test_failing_sound.py.)"""
import unittest

from harness.case import RealGameTestCase
from harness.session import wait_until

# ALSA with no configuration has no device at all, as on a machine without
# a sound card.
NO_SOUND_CARD = {"ALSA_CONFIG_PATH": "/dev/null"}
SOUND_MESSAGE = "Error initialising sound system"


class OddEnvironmentsTest(RealGameTestCase):
    def play_and_leave(self, game):
        """Keys only, from the title: one game, then out with status 0."""
        session = self.session
        self.assertTrue(wait_until(session.title_showing, 10) and session.play_one_game(game),
                        "could not play a game")
        self.assertEqual(session.leave(game), 0, "exit status after Escape on the title")
        game.stop()  # collects the last output

    def test_without_a_sound_device(self):
        # The library's autodetection settles on no sound, install_sound
        # succeeds, and no message is shown.
        game = self.launch(env=NO_SOUND_CARD, record_sound=False)
        self.assertTrue(self.session.skip_intro(game), "no title after the intro")
        self.play_and_leave(game)
        self.assertFalse([line for line in game.stdout_lines() if SOUND_MESSAGE in line],
                         "the sound message showed although install_sound succeeded")

    def test_without_a_mouse(self):
        # Under X every server has a pointer, so the test uses none: it is
        # never moved or clicked (it rests where the server put it, over the
        # game's window, which so takes the keys). The intro ends on its own
        # timeout, and keys alone play and leave.
        game = self.launch()
        self.assertTrue(wait_until(self.session.intro_showing, 15), "the intro never showed")
        self.assertTrue(wait_until(self.session.title_showing, 6),
                        "the intro did not end by itself")
        self.play_and_leave(game)


if __name__ == "__main__":
    unittest.main()
