"""The Windows game started from a folder that is not its own, as "Run as
administrator" starts a program (in System32), or a shortcut without "Start
in", or a terminal elsewhere: with its data beside the .exe it plays; with
its data nowhere, its message says where it looked.

The game is the zip's (KESTRELLE_WINDOWS_ZIP), unzipped, in a prefix of the
test's own, started in that prefix's C:\\windows\\system32."""
import os
import shutil
import tempfile
import unittest
import zipfile

from harness import wine
from harness.case import RealGameTestCase
from harness.settings import setting
from windows_case import require_windows_build

SYSTEM32 = r"C:\windows\system32"
TITLE_TIMEOUT = 30


def dos_path(unix_path):
    """The path Wine gives a Linux file outside the prefix's drives."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


class DataFolderTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_windows_build()
        super().setUpClass()

    def setUp(self):
        super().setUp()
        scratch_root = os.environ.get("KESTRELLE_SCRATCH")
        if scratch_root:
            os.makedirs(scratch_root, exist_ok=True)
        self.scratch = tempfile.mkdtemp(prefix="data-folder-", dir=scratch_root)
        self.addCleanup(shutil.rmtree, self.scratch, True)
        self.prefix = os.path.join(self.scratch, "prefix")
        wine.copy_prefix(wine.ready_prefix(), self.prefix)
        self.system32 = os.path.join(self.prefix, "drive_c", "windows", "system32")
        version = setting("KESTRELLE_VERSION")
        with zipfile.ZipFile(setting("KESTRELLE_WINDOWS_ZIP")) as archive:
            archive.extractall(self.scratch)
        self.unzipped = os.path.join(self.scratch, "kestrelle-%s" % version)

    def launch_from_system32(self, exe):
        return self.launch(command=[exe], work=self.system32, wine_prefix=self.prefix)

    def test_data_beside_the_game_is_found(self):
        game = self.launch_from_system32(os.path.join(self.unzipped, "kestrelle.exe"))
        if not self.session.skip_intro(game, TITLE_TIMEOUT):
            box = game.read_message(1.0) if game.running() else None
            self.fail("no title when started in System32 (status %r, message %r)"
                      % (game.exit_within(1), box))
        self.assertEqual(self.session.leave(game), 0, "exit status")
        game.stop()

    def test_with_no_data_the_message_says_where_the_game_looked(self):
        alone = os.path.join(self.scratch, "alone")
        os.makedirs(alone)
        shutil.copy2(os.path.join(self.unzipped, "kestrelle.exe"), alone)
        game = self.launch_from_system32(os.path.join(alone, "kestrelle.exe"))
        box = game.read_message(game.first_frame_within())
        self.assertIsNotNone(box, "no message box (status %r)" % game.wait_exit(0))
        expected = ("Error loading bmp/spritesheet.bmp: the file is missing\n"
                    "Looked for bmp\\ and wav\\ in %s and beside the game in %s\\\n"
                    % (SYSTEM32, dos_path(alone)))
        # Wine keeps the case of a Linux path and may change that of its own.
        self.assertEqual(box.casefold(), expected.casefold())
        self.assertEqual(game.exit_within(game.ends_within(10)), 1, "exit status")
        game.stop()


if __name__ == "__main__":
    unittest.main()
