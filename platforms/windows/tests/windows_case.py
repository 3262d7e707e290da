"""What the Windows suites share. The game they play is the Windows build
(KESTRELLE_GAME, a .exe), which the harness runs through Wine; without it
every suite fails, never passes untested. Where the Linux game writes a
message to standard output, the Windows one shows a message box: a small
Windows program of ours (message_box.c), run beside the game in its prefix,
reads the box and presses OK."""
import os
import time

from harness import wine
from harness.session import wait_until
from harness.settings import setting

# The first frame comes 4-6 s after the start under Wine; more when busy.
FIRST_FRAME = 10 + wine.START_ALLOWANCE


def require_windows_build():
    """For a suite's setUpClass, before its X server starts: fails the suite
    at once when there is no Windows build to play. (ctest --preset windows
    names the game of its own build in KESTRELLE_GAME.)"""
    os.environ.setdefault("KESTRELLE_PLATFORM", "windows")
    game = os.environ.get("KESTRELLE_GAME", "")
    if not os.path.isfile(game):
        raise AssertionError("no Windows build of the game at %r (cmake --workflow "
                             "--preset windows-full builds and tests it)" % game)


def read_message_box(session, game, seconds):
    """The (title, text) of the message box the game shows within `seconds`,
    read and then closed with OK; None when no box came. Fails when the box
    stays up after OK.

    Our reader starts only once the screen shows something (the box, or the
    game): Wine shares some X windows among the programs of a prefix, made
    by the first program that needs them, and a reader that made them and
    ended would leave the game to fail on them with an X error."""
    reader = setting("WINDOWS_MESSAGE_BOX")
    if not os.path.isfile(reader):
        raise AssertionError("no message box reader at %s (x86_64-w64-mingw32-gcc builds it)"
                             % reader)
    started = time.monotonic()
    if not wait_until(lambda: not session.x.grab().is_black() or not game.running(), seconds):
        return None
    left = max(seconds - (time.monotonic() - started), 0.5)
    status, output = game.run_alongside([reader, "%g" % left], left + 60)
    if status == 1:
        return None
    if status != 0:
        raise AssertionError("reading the message box: status %r, output %r" % (status, output))
    title, _, text = output.partition("\n")
    return title, text
