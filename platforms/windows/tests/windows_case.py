"""What the Windows suites share. The game they play is the Windows build
(KESTRELLE_GAME, a .exe), which the harness runs through Wine (WineGame);
without it every suite fails, never passes untested."""
import os


def require_windows_build():
    """For a suite's setUpClass, before its X server starts: fails the suite
    at once when there is no Windows build to play. (ctest --preset windows
    names the game of its own build in KESTRELLE_GAME.)"""
    game = os.environ.get("KESTRELLE_GAME", "")
    if not os.path.isfile(game):
        raise AssertionError("no Windows build of the game at %r (cmake --workflow "
                             "--preset windows-full builds and tests it)" % game)
