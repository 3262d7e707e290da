"""Damaged data files against the real game: a damaged sprite sheet or font
stops start-up with a message naming the file and what is wrong with it and
exit status 1, leaving nothing running; a damaged sound leaves the game
silent but playable. Never a signal, never a hang."""
import os
import shutil
import unittest

from harness.case import RealGameTestCase
from harness.damage import REFUSED, SILENT, SOUND, damage
from harness.board import is_setup_line
from harness.session import setups_logged
from harness.settings import setting

# Games refused at start-up run this many at a time: they need no keys.
REFUSALS_AT_ONCE = 4


class DamagedFilesTest(RealGameTestCase):
    def launch_damaged(self, file, how):
        options = {"copy_data": True}
        if how != "none-damaged":
            options["prepare"] = lambda game: damage(game.path(file), how)
        if how == "unreadable" and os.geteuid() == 0:
            # No permission bit stops root: run as nobody, from a copy of
            # the game that nobody may run.
            def prepare(game):
                damage(game.path(file), how)
                shutil.copy(setting("KESTRELLE_GAME"), game.path("kestrelle"))
                os.chmod(game.path("kestrelle"), 0o755)
            options.update(prepare=prepare, command=["./kestrelle"], record_sound=False,
                           prefix=[shutil.which("setpriv"), "--reuid=65534", "--regid=65534", "--clear-groups"])
        return self.launch(**options)

    def test_a_damaged_sheet_or_font_stops_start_up_saying_what_is_wrong(self):
        for first in range(0, len(REFUSED), REFUSALS_AT_ONCE):
            batch = [(file, how, reason, self.launch_damaged(file, how))
                     for file, how, reason in REFUSED[first:first + REFUSALS_AT_ONCE]]
            for file, how, reason, game in batch:
                with self.subTest(file=file, damage=how):
                    status = game.exit_within(20)
                    self.assertNotEqual(status, "timeout", "still running after 20 s")
                    self.assertEqual(status, 1, "exit status")
                    self.assertEqual(game.left_behind(), [], "processes left behind")
                    self.assertEqual(game.read_message(0), "Error loading %s: %s\n" % (file, reason))

    def test_a_damaged_sound_leaves_the_game_silent_and_playable(self):
        session = self.session
        for how in SILENT:
            with self.subTest(damage=how):
                game = self.launch_damaged(SOUND, how)
                played = session.skip_intro(game) and session.play_one_game(game)
                status = session.leave(game) if played else game.exit_within(15)
                self.assertNotEqual(status, "timeout", "still running after the test's keys")
                self.assertTrue(played, "did not reach the title and play a game (status %r)"
                                % status)
                self.assertEqual(status, 0, "exit status")
                game.stop()
                other = [line for line in game.stdout_lines() if not is_setup_line(line)]
                self.assertEqual(other, [], "unexpected output")
                self.assertGreaterEqual(setups_logged(game), 1)


if __name__ == "__main__":
    unittest.main()
