"""The game as a separate process, in a scratch folder of its own.

The folder holds the repository's data files (links, or copies that a test
may damage; some may be left out on purpose), a home with an ALSA
configuration that sends the game's sound into a file at the pace of a real
sound card (the sound tap), and an empty folder that is the game's whole
PATH: without a message program on it the library writes its messages to
standard output instead of waiting for someone to click OK.

The Windows build runs the same way through Wine: WineGame (Windows'
harness, wine.py), the differences only. This module is Linux's backend,
which backends.py imports by name (new_game).
"""
import atexit
import os
import shutil
import subprocess
import threading
import time

from . import processes, sound
from .board import is_setup_line
from .game_under_test import GameUnderTest
from .settings import repo_file, scratch_folder, setting


class _LineReader(threading.Thread):
    """Collects the lines of a stream with the time each arrived, less
    their line ends (`line_end`, LF, or CR LF for a Windows program)."""

    def __init__(self, stream, line_end="\n"):
        super().__init__(daemon=True)
        self.stream = stream
        self.line_end = line_end
        self.lines = []  # (monotonic time, text without the newline)
        self.changed = threading.Condition()

    def run(self):
        for raw in iter(self.stream.readline, b""):
            with self.changed:
                text = raw.decode(errors="replace").rstrip("\n")
                if self.line_end == "\r\n" and text.endswith("\r"):
                    text = text[:-1]
                self.lines.append((time.monotonic(), text))
                self.changed.notify_all()
        self.stream.close()

    def texts(self):
        with self.changed:
            return [text for _, text in self.lines]


def _lay_out_data_files(folder, leave_out, copy_data):
    """The project's data files in `folder` but those left out: links, or
    copies that a test may damage."""
    for relative in setting("KESTRELLE_DATA_FILES").split(":"):
        if relative in leave_out:
            continue
        target = os.path.join(folder, relative)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        os.chmod(os.path.dirname(target), 0o755)
        if copy_data:
            shutil.copyfile(repo_file(relative), target)
            os.chmod(target, 0o644)
        else:
            os.symlink(repo_file(relative), target)


def _sound_tap_as_card(home, capture_path):
    """An ALSA configuration in `home` whose default card is the sound tap,
    playing into `capture_path`."""
    with open(os.path.join(home, ".asoundrc"), "w") as config:
        config.write('pcm_type.sound_tap { lib "%s" }\n' % setting("KESTRELLE_SOUND_TAP"))
        config.write('pcm.!default { type sound_tap file "%s" }\n' % capture_path)


class GameProcess(GameUnderTest):
    """One run of the game, a GameUnderTest. Options:
    display       the X display, or None for none at all
    leave_out     data files not to lay out
    copy_data     copies of the data files instead of links (to damage them)
    data_files    False: the game runs in an empty folder
    env           variables added to HOME, PATH and DISPLAY; None removes one
    command       what to run instead of the built game (found on env's PATH)
    work          a folder to run in instead of the scratch folder's, where
                  nothing is laid out (an installed game's folder)
    prefix        put before the command (another user, a processor set)
    wrapper       put right before the game (a checker such as valgrind)
    stdout, stderr  "pipe": collected line by line; "null": thrown away;
                  "closed": no such stream at all; "broken": a pipe whose
                  reader has gone before the game starts
    record_sound  the sound tap as the default sound card
    tied          the process dies with the test process (through setpriv)
    """

    messages_on_stdout = True
    messages_wait = False

    # How a line of its output ends.
    line_end = "\n"

    def __init__(self, display, leave_out=(), copy_data=False, data_files=True,
                 env=None, command=None, prefix=(), wrapper=(), stdout="pipe", stderr="pipe",
                 record_sound=True, tied=True, work=None):
        super().__init__()
        self.display = display
        self.command = list(command or [os.path.abspath(setting("KESTRELLE_GAME"))])
        self.process = None
        self.out = None
        self.err = None
        self.messages_read = 0
        self.scratch = scratch_folder("game-")
        atexit.register(self.remove)
        os.chmod(self.scratch, 0o755)  # a game run as another user must reach its folder
        self.work = os.path.join(self.scratch, "work")
        self.home = os.path.join(self.scratch, "home")
        self.no_programs = os.path.join(self.scratch, "no-programs")
        self.capture_path = os.path.join(self.scratch, "sound.raw")
        for folder in (self.work, self.home, self.no_programs):
            os.makedirs(folder)
            os.chmod(folder, 0o755)
        self.own_work = work is None
        if work is not None:
            self.work = os.path.abspath(work)
            data_files = False
        if data_files:
            _lay_out_data_files(self.work, leave_out, copy_data)
        if record_sound:
            _sound_tap_as_card(self.home, self.capture_path)
        self.env = {"HOME": self.home, "PATH": self.no_programs}
        if display is not None:
            self.env["DISPLAY"] = display
        for name, value in (env or {}).items():
            if value is None:
                self.env.pop(name, None)
            else:
                self.env[name] = value
        self.prefix = list(prefix)
        self.wrapper = list(wrapper)
        self.streams = {1: stdout, 2: stderr}
        self.tied = tied

    def path(self, relative):
        """A file in the game's working folder."""
        return os.path.join(self.work, relative)

    def fail_sound(self):
        """ALSA with no configuration has no device at all, as on a machine
        without a sound card, and the library asked for ALSA's: its
        install_sound fails, with ALSA's reason."""
        self.env["ALSA_CONFIG_PATH"] = "/dev/null"
        with open(os.path.join(self.home, "allegro.cfg"), "w") as config:
            config.write("[sound]\ndigi_card = ALSA\n")
        return None

    def start(self):
        files = {}
        broken = []
        closed = []
        for number, how in self.streams.items():
            if how == "pipe":
                files[number] = subprocess.PIPE
            elif how == "broken":
                read_end, write_end = os.pipe()
                os.close(read_end)
                files[number] = write_end
                broken.append(write_end)
            else:
                files[number] = subprocess.DEVNULL
                if how == "closed":
                    closed.append(number)
        shell = []
        if closed:
            # The shell closes them and becomes the game.
            shell = ["/bin/sh", "-c", 'exec "$@" ' + " ".join("%d>&-" % n for n in closed), "sh"]
        self.started_at = time.monotonic()
        try:
            self.process = processes.start(
                self.prefix + shell + self.wrapper + self.command, tied=self.tied,
                cwd=self.work, env=self.env, stdin=subprocess.DEVNULL,
                stdout=files[1], stderr=files[2])
        finally:
            for write_end in broken:
                os.close(write_end)
        if self.process.stdout is not None:
            self.out = _LineReader(self.process.stdout, self.line_end)
            self.out.start()
        if self.process.stderr is not None:
            self.err = _LineReader(self.process.stderr, self.line_end)
            self.err.start()
        return self

    def poll(self):
        if self.process is None:
            return None
        return self._ended_with(self.process.poll())

    def running(self):
        return self.process is not None and self.poll() is None

    @property
    def collects_output(self):
        return self.out is not None

    def left_behind(self):
        """Processes still alive in the game's process group (it leads its
        own)."""
        return processes.group_members(self.process.pid)

    def run_alongside(self, command, timeout, env=None):
        """Runs another program beside the running game, in its environment
        (with env's changes, as for the game's) and folder.
        Returns its exit status, or "timeout" after ending it, and its
        standard output as text."""
        environment = dict(self.env)
        for name, value in (env or {}).items():
            if value is None:
                environment.pop(name, None)
            else:
                environment[name] = value
        status, output = processes.run_for_output(command, timeout, errors=False,
                                                  cwd=self.work, env=environment)
        return ("timeout" if status is None else status), output

    def stdout_arrivals(self):
        """(monotonic moment, text) of each line of the standard output."""
        with self.out.changed:
            return list(self.out.lines)

    def stdout_lines(self):
        return self.out.texts() if self.out else []

    def read_message(self, seconds):
        """With no message program on its PATH, the library writes a message
        to standard output: the lines after those read before, other than
        the setup log, once no more come (or the game has ended)."""
        deadline = time.monotonic() + seconds
        while True:
            running = self.running()
            lines = self.stdout_lines()
            message = [line for line in lines[self.messages_read:] if not is_setup_line(line)]
            if not running and self.out is not None:
                self.out.join(5)  # the last of it
                lines = self.stdout_lines()
                message = [line for line in lines[self.messages_read:]
                           if not is_setup_line(line)]
            if message and (not running or not self.out_grew_within(len(lines), 0.1)):
                self.messages_read = len(self.stdout_lines())
                return "".join(line + "\n" for line in message)
            if not running or time.monotonic() > deadline:
                return None
            time.sleep(self.poll_gap)

    def out_grew_within(self, count, seconds):
        """Whether the standard output has more than `count` lines within
        `seconds`."""
        return self.wait_for_lines(count + 1, seconds)

    def sound(self):
        """What the sound tap caught."""
        return sound.Capture.of(self)

    def sound_running(self):
        return os.path.exists(self.capture_path + ".start")

    def stderr_lines(self):
        return self.err.texts() if self.err else []

    def stop(self):
        """Ends the game if it still runs, and collects the last output."""
        if self.process is not None:
            self._end_processes()
            for reader in (self.out, self.err):
                if reader is not None:
                    reader.join(5)

    def _end_processes(self):
        """Ends the game's process group, before its last output is read."""
        processes.stop_group(self.process)

    def remove(self):
        self.stop()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def keep(self, folder, name):
        """The log, and the sound the game played."""
        target = super().keep(folder, name)
        for source, kept in ((self.capture_path, "sound.raw"),
                             (self.capture_path + ".start", "sound.raw.start")):
            if os.path.exists(source):
                shutil.copyfile(source, os.path.join(target, kept))
        return target


def new_game(screen, display, options):
    """Linux's game for backends.py: a GameProcess (options as its own)."""
    return GameProcess(display, **options)
