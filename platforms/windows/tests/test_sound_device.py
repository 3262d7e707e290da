"""The device the Windows game plays its tune on: the player's default
(DirectSound's default playback device, which Windows moves to the new
default when headphones or a headset come and go), not the first device
listed. Wine's DirectSound trace names the device each DirectSoundCreate
opens: the default, asked for by no GUID or by DSDEVID_DefaultPlayback,
and never a device's own GUID."""
import re
import unittest

from harness.case import RealGameTestCase
from windows_case import require_windows_build

DEFAULT_PLAYBACK = "{def00000-9c6d-47ed-aaf1-4dda8f2b5c03}"
# The trace line of each call, and the device it names: "(null)" or a GUID.
CREATE = re.compile(r"DirectSoundCreate8?\W*\(?\s*(\(null\)|\{[0-9a-fA-F-]+\}|NULL)")


class SoundDeviceTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_windows_build()
        super().setUpClass()

    def test_the_tune_is_played_on_the_default_device(self):
        def trace_sound(game):
            game.env["WINEDEBUG"] = "trace+dsound"

        game = self.launch(prepare=trace_sound)
        self.reach_title(game)
        self.assertEqual(self.session.leave(game), 0, "exit status")
        game.stop()
        opened = [match.group(1).lower() for match in map(CREATE.search, game.stderr_lines())
                  if match]
        self.assertTrue(opened, "no DirectSoundCreate in the trace")
        self.note("devices opened: %s" % opened)
        for device in opened:
            self.assertIn(device, ("(null)", "null", DEFAULT_PLAYBACK),
                          "a device opened by its own GUID: %s" % opened)


if __name__ == "__main__":
    unittest.main()
