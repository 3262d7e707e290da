"""The Windows build of the game run through Wine, for GameProcess.

Each run gets a prefix of its own: a copy of the ready prefix that
wine_prefix.py makes once (its files linked, not copied, but the registry,
which Wine rewrites in place, copied), so nothing one run does reaches the
next, and ending a run can end the prefix's wine server and every program of
it without touching another run.

A run that is not stopped still ends: the game dies with the test process,
and Debian's wineserver leaves at once when its last program has ended,
taking the prefix's helper programs with it.
"""
import os
import shutil
import time

from . import processes, wine_prefix
from .settings import setting

# The first frame comes 4-6 s after the start under Wine, against a fraction
# of a second on Linux; a busy machine can double that. And the game ends
# about 2.2 s after the key that ends it (the library's shutdown under Wine;
# a moment on Linux).
START_ALLOWANCE = 20.0
EXIT_ALLOWANCE = 4.0
# How long the prefix's programs may take to end after the game.
WIND_DOWN = 15.0


def ready_prefix():
    """The prefix every run copies (KESTRELLE_WINE_PREFIX), made now if it is
    not ready."""
    folder = setting("KESTRELLE_WINE_PREFIX")
    wine_prefix.make_prefix(folder)
    return folder


def _link_or_copy(source, target):
    try:
        os.link(source, target)
    except OSError:  # on another file system
        shutil.copy2(source, target)


def copy_prefix(source, target):
    """A prefix of its own in no time: folders made, files linked, and the
    registry files copied."""
    shutil.copytree(source, target, symlinks=True, copy_function=_link_or_copy)
    for name in os.listdir(source):
        if name.endswith(".reg"):
            os.remove(os.path.join(target, name))
            shutil.copy2(os.path.join(source, name), os.path.join(target, name))


class WineRun:
    """The Wine side of one run: the prefix, the environment and the end."""

    def __init__(self, scratch, home, prefix=None):
        """`prefix`: one to run in as it is (an installed game's, say);
        otherwise a copy of the ready prefix in the
        scratch folder, removed with it."""
        self.wine = wine_prefix.program("wine")
        self.server = wine_prefix.program("wineserver")
        if prefix is None:
            prefix = os.path.join(scratch, "prefix")
            copy_prefix(ready_prefix(), prefix)
        self.prefix = os.path.abspath(prefix)
        self.env = wine_prefix.environment(self.prefix, home)

    def command(self, exe, arguments):
        return [self.wine, exe] + list(arguments)

    def programs(self):
        """The live processes of this prefix (the server included): those
        whose environment names it."""
        return processes.with_variable("WINEPREFIX", self.prefix)

    def wait_for_wind_down(self, timeout=WIND_DOWN):
        """The prefix's programs still alive `timeout` seconds after the
        game ended (none: the server and its helpers left by themselves)."""
        deadline = time.monotonic() + timeout
        while True:
            left = self.programs()
            if not left or time.monotonic() > deadline:
                return left
            time.sleep(0.1)

    def end(self):
        """Ends the prefix's server and every program of it, and waits for
        them: through the server first, by signal after."""
        if self.programs():
            wine_prefix.end_server(self.env)
        processes.kill(self.programs())
