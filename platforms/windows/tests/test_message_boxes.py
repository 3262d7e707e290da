"""The messages of the Windows build, which come up in message boxes where
the Linux game writes them to standard output: a missing or damaged data
file stops start-up with a box naming the file and the fault, then status 1;
with no sound device at all the sound failure shows once, and after OK the
game goes on without sound."""
import unittest

from harness import damage as damaged_files
from harness.board import SETUP_LOG_LINES
from harness.case import RealGameTestCase
from harness.session import setups_logged
from windows_case import require_windows_build

# From the damaged-files table: one missing file and one damaged one.
REFUSALS = [(file, how, reason) for file, how, reason in damaged_files.REFUSED
            if (file, how) in ((damaged_files.FONT, "missing"),
                               (damaged_files.SHEET, "bmp-signature"))]
# With no ALSA configuration Wine finds no sound device at all.
NO_SOUND_DEVICE = {"ALSA_CONFIG_PATH": "/dev/null"}
SOUND_MESSAGE = "Error initialising sound system"


def x_errors(game):
    return [line for line in game.stderr_lines() if line.startswith("X Error")]


class MessageBoxTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_windows_build()
        super().setUpClass()

    def test_a_missing_or_damaged_file_is_named_in_a_box(self):
        self.assertEqual(len(REFUSALS), 2)
        for file, how, reason in REFUSALS:
            with self.subTest(file=file, damage=how):
                game = self.launch(copy_data=True, prepare=lambda game, file=file, how=how:
                                   damaged_files.damage(game.path(file), how))
                box = game.read_message(game.first_frame_within())
                self.assertIsNotNone(box, "no message box (status %r)" % game.wait_exit(0))
                self.assertEqual(box, "Error loading %s: %s\n" % (file, reason))
                self.assertEqual(game.exit_within(game.ends_within(10)), 1, "exit status")
                self.assertEqual(game.left_behind(), [], "processes left behind")
                game.stop()  # collects the last output
                self.assertEqual(game.stdout_lines(), [], "the message went to the box alone")
                self.assertEqual(x_errors(game), [], "the game ended on an X error")

    def test_without_a_sound_device_the_box_shows_once_and_the_game_goes_on(self):
        session = self.session
        game = self.launch(env=NO_SOUND_DEVICE, record_sound=False)
        box = game.read_message(game.first_frame_within())
        self.assertIsNotNone(box, "no message box (status %r)" % game.wait_exit(0))
        message, reason = (box.split("\n") + [""])[:2]
        self.assertEqual(message, SOUND_MESSAGE)
        self.assertTrue(reason.strip(), "the library's reason below the message: %r" % box)
        self.assertTrue(session.skip_intro(game), "no title after OK")
        self.assertTrue(session.play_one_game(game), "could not play a game after OK")
        self.assertIsNone(game.read_message(1.0), "a second message box")
        self.assertEqual(session.leave(game), 0, "exit status after Escape on the title")
        game.stop()
        self.assertEqual(x_errors(game), [], "X errors")
        self.assertEqual(len(game.stdout_lines()), SETUP_LOG_LINES * setups_logged(game),
                         "only the setup log on standard output")


if __name__ == "__main__":
    unittest.main()
