"""The Windows build of the game run through Wine: WineGame, a GameProcess
with Wine's differences (the command, the prefix, the allowances, the line
ends, the message boxes, the end of the prefix's programs).

Each run gets a prefix of its own: a copy of the ready prefix that
wine_prefix.py makes once (its files linked, not copied, but the registry,
which Wine rewrites in place, copied), so nothing one run does reaches the
next, and ending a run can end the prefix's wine server and every program of
it without touching another run.

A run that is not stopped still ends: the game dies with the test process,
and Debian's wineserver leaves at once when its last program has ended,
taking the prefix's helper programs with it.

This module is Windows' backend, which backends.py imports by name
(new_game).
"""
import os
import shutil
import time

from . import processes, wine_prefix
from .game import GameProcess
from .settings import build_dir, setting

# The first frame comes 4-6 s after the start under Wine, against a fraction
# of a second on Linux; a busy machine can double that. And the game ends
# about 2.2 s after the key that ends it (the library's shutdown under Wine;
# a moment on Linux).
START_ALLOWANCE = 20.0
EXIT_ALLOWANCE = 4.0
# How long the prefix's programs may take to end after the game.
WIND_DOWN = 15.0


def _in_windows_tests(name):
    # Run by hand: the Windows build's (KESTRELLE_BUILD=build/windows-full).
    return lambda: os.path.join(build_dir(), "platforms", "windows", "tests", name)


def ready_prefix():
    """The prefix every run copies (KESTRELLE_WINE_PREFIX), made now if it is
    not ready."""
    folder = setting("KESTRELLE_WINE_PREFIX", _in_windows_tests("wine-prefix"))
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


class WineGame(GameProcess):
    """One run of the Windows build through Wine, a GameProcess: started by
    its name in the working folder (where a link to it lies beside the data
    files), in a Wine prefix of its own (WineRun), or in `wine_prefix` as it
    is (an installed game's). `screen` is the one it shows on, which the
    message box reader waits on. A program run beside it (run_alongside) is
    a Windows program, run in the game's prefix, where it sees the game's
    windows. Where the Linux game writes a message to standard output, the
    Windows one shows a message box: a small Windows program of ours
    (platforms/windows/tests/message_box.c, WINDOWS_MESSAGE_BOX) reads the
    box and presses OK."""

    start_allowance = START_ALLOWANCE
    exit_allowance = EXIT_ALLOWANCE
    line_end = "\r\n"  # Wine's own messages end with LF alone

    def __init__(self, display, screen=None, wine_prefix=None, **options):
        super().__init__(display, **options)
        exe = self.command[0]
        if self.own_work:
            if not os.path.isfile(exe):
                raise FileNotFoundError("no Windows game at %s" % exe)
            os.symlink(os.path.abspath(exe), os.path.join(self.work, os.path.basename(exe)))
            exe = os.path.basename(exe)
        self.screen = screen
        self.wine = WineRun(self.scratch, self.home, wine_prefix)
        self.command = self.wine.command(exe, self.command[1:])
        # Wine's own variables whatever the run's: its prefix and its home.
        self.env.update(self.wine.env)

    messages_on_stdout = False
    messages_wait = True

    def complaints(self):
        """Wine's own lines on standard error (its faults, its debugger), and
        the X errors a game would end on."""
        return [line for line in self.stderr_lines()
                if "wine" in line.lower() or line.startswith("X Error")]

    def fail_sound(self):
        """With no ALSA configuration Wine finds no sound device at all, and
        the game's install_sound fails, with the library's reason."""
        self.env["ALSA_CONFIG_PATH"] = "/dev/null"
        return None

    def left_behind(self):
        """The game's process group, and the programs of its prefix still
        alive a while after the game ended."""
        if self.running():
            return super().left_behind()
        # The prefix's programs first: some of them start in the game's group.
        programs = self.wine.wait_for_wind_down()
        return sorted(set(programs + super().left_behind()))

    def run_alongside(self, command, timeout, env=None):
        return super().run_alongside(self.wine.command(command[0], command[1:]), timeout, env)

    def read_message(self, seconds):
        """The text of the message box the game shows within `seconds`, read
        and then closed with OK; None when no box came. Fails when the box
        stays up after OK.

        Our reader starts only once the screen shows something (the box, or
        the game): Wine shares some X windows among the programs of a
        prefix, made by the first program that needs them, and a reader that
        made them and ended would leave the game to fail on them with an X
        error."""
        reader = setting("WINDOWS_MESSAGE_BOX", _in_windows_tests("windows_message_box.exe"))
        if not os.path.isfile(reader):
            raise AssertionError("no message box reader at %s (x86_64-w64-mingw32-gcc builds it)"
                                 % reader)
        deadline = time.monotonic() + seconds
        while self.screen.grab().is_black() and self.running():
            if time.monotonic() > deadline:
                return None
            time.sleep(0.05)
        left = max(deadline - time.monotonic(), 0.5)
        status, output = self.run_alongside([reader, "%g" % left], left + 60)
        if status == 1:
            return None
        if status != 0:
            raise AssertionError("reading the message box: status %r, output %r"
                                 % (status, output))
        return output.partition("\n")[2]

    def _end_processes(self):
        """The game's process group, then the prefix's server and every
        program of it."""
        super()._end_processes()
        self.wine.end()


def new_game(screen, display, options):
    """Windows' game for backends.py: a WineGame (options as its own)."""
    return WineGame(display, screen=screen, **options)
