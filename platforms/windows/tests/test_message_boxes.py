"""The messages of the Windows build, which come up in message boxes where
the Linux game writes them to standard output: a missing or damaged data
file stops start-up with a box naming the file and the fault, then status 1.
(With no sound device at all: the game's own suite of a failing sound,
windows_e2e_failing_sound.)"""
import unittest

from harness import damage as damaged_files
from harness.case import RealGameTestCase
from windows_case import require_windows_build

# From the damaged-files table: one missing file and one damaged one.
REFUSALS = [(file, how, reason) for file, how, reason in damaged_files.REFUSED
            if (file, how) in ((damaged_files.FONT, "missing"),
                               (damaged_files.SHEET, "bmp-signature"))]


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


if __name__ == "__main__":
    unittest.main()
