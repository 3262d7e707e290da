"""The end-to-end sound suite on the Windows build: the tune reaches the
sound tap through Wine's DirectSound and ALSA output, from its beginning and
at its own level, during each puzzle game and only then, stopping on Escape;
without its file a game is silent. (Wine's mixers run on timers of their
own and a busy machine can make one skip a stretch: the test preset runs a
failing suite once more, and a real fault fails both runs.)"""
import unittest

from e2e import test_sound
from windows_case import require_windows_build


class TuneTest(test_sound.SoundTest):
    @classmethod
    def setUpClass(cls):
        require_windows_build()
        super().setUpClass()


if __name__ == "__main__":
    unittest.main()
