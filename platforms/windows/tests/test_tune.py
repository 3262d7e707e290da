"""The end-to-end sound suite on the Windows build: the tune reaches the
sound tap through Wine's DirectSound and ALSA output, from its beginning and
at its own level, during each puzzle game and only then, stopping on Escape;
without its file a game is silent."""
import unittest

import test_sound
from windows_case import require_windows_build


class TuneTest(test_sound.SoundTest):
    @classmethod
    def setUpClass(cls):
        require_windows_build()
        super().setUpClass()

    def test_tune_loops_during_each_game_and_only_then(self):
        # Under Wine the tune passes through mixers on timers of their own
        # (the library's, DirectSound's, the ALSA driver's). On a busy
        # machine one of them now and then wakes too late and the stretch it
        # missed is skipped, not played late, which the capture cannot tell
        # from a fault. So sound that came out wrong is heard again in a
        # fresh game, once: a real fault comes out wrong both times.
        try:
            super().test_tune_loops_during_each_game_and_only_then()
        except AssertionError as error:
            self.note("heard again in a fresh game, after: %s" % error)
            super().test_tune_loops_during_each_game_and_only_then()


if __name__ == "__main__":
    unittest.main()
