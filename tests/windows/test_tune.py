"""The end-to-end sound suite on the Windows build: the tune reaches the
sound tap through Wine's DirectSound and ALSA output, from its beginning and
at its own level, during each puzzle game and only then, stopping on Escape;
without its file a game is silent."""
import unittest

import test_sound
from windows_case import WindowsGame


class TuneTest(WindowsGame, test_sound.SoundTest):
    pass


if __name__ == "__main__":
    unittest.main()
