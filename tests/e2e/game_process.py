"""The game as a separate process, in a scratch folder of its own.

The folder holds links to the repository's data files (some may be left out
on purpose), a home with an ALSA configuration that sends the game's sound
into a file at the pace of a real sound card, and an empty folder that is the
game's whole PATH: without a message program on it the library writes its
messages to standard output instead of waiting for someone to click OK.
"""
import atexit
import os
import shutil
import subprocess
import tempfile
import threading
import time

from xserver import group_members, start_process, stop_process_group

DATA_FILES = ("bmp/spritesheet.bmp", "bmp/font.pcx", "wav/bgsound.wav")


def setting(name):
    value = os.environ.get(name)
    if not value:
        raise RuntimeError("%s is not set (the tests are run through ctest)" % name)
    return value


def repo_file(relative):
    return os.path.join(setting("KESTRELLE_SOURCE_DIR"), relative)


class _LineReader(threading.Thread):
    """Collects the lines of a stream with the time each arrived."""

    def __init__(self, stream):
        super().__init__(daemon=True)
        self.stream = stream
        self.lines = []  # (monotonic time, text without the newline)
        self.changed = threading.Condition()

    def run(self):
        for raw in iter(self.stream.readline, b""):
            with self.changed:
                self.lines.append((time.monotonic(), raw.decode(errors="replace").rstrip("\n")))
                self.changed.notify_all()
        self.stream.close()

    def wait_for(self, count, timeout):
        deadline = time.monotonic() + timeout
        with self.changed:
            while len(self.lines) < count:
                left = deadline - time.monotonic()
                if left <= 0:
                    return False
                self.changed.wait(left)
        return True

    def texts(self):
        with self.changed:
            return [text for _, text in self.lines]


class GameProcess:
    def __init__(self, display, leave_out=(), with_display=True):
        self.display = display
        self.with_display = with_display
        # Under the build tree when run by ctest, so that even a run killed
        # outright leaves nothing elsewhere.
        scratch_root = os.environ.get("E2E_SCRATCH")
        if scratch_root:
            os.makedirs(scratch_root, exist_ok=True)
        self.scratch = tempfile.mkdtemp(prefix="game-", dir=scratch_root)
        self.work = os.path.join(self.scratch, "work")
        self.home = os.path.join(self.scratch, "home")
        self.no_programs = os.path.join(self.scratch, "no-programs")
        self.capture_path = os.path.join(self.scratch, "sound.raw")
        for folder in (self.work, self.home, self.no_programs):
            os.makedirs(folder)
        for relative in DATA_FILES:
            if relative in leave_out:
                continue
            os.makedirs(os.path.join(self.work, os.path.dirname(relative)), exist_ok=True)
            os.symlink(repo_file(relative), os.path.join(self.work, relative))
        with open(os.path.join(self.home, ".asoundrc"), "w") as config:
            config.write('pcm_type.sound_tap { lib "%s" }\n' % setting("E2E_SOUND_TAP"))
            config.write('pcm.!default { type sound_tap file "%s" }\n' % self.capture_path)
        atexit.register(self.remove)
        self.process = None
        self.out = None
        self.err = None
        self.started_at = None
        self.exit_status = None
        self.running_at = None
        self.exited_at = None

    def start(self):
        env = {"HOME": self.home, "PATH": self.no_programs}
        if self.with_display:
            env["DISPLAY"] = self.display
        self.started_at = time.monotonic()
        self.process = start_process(
            [os.path.abspath(setting("KESTRELLE_GAME"))], cwd=self.work, env=env,
            stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.out = _LineReader(self.process.stdout)
        self.err = _LineReader(self.process.stderr)
        self.out.start()
        self.err.start()
        return self

    def wait_exit(self, timeout):
        """The exit status, or None if the game still runs after `timeout`."""
        try:
            self.exit_status = self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            return None
        if self.exited_at is None:
            self.exited_at = time.monotonic()
        return self.exit_status

    def watch_exit(self, timeout, poll=0.005):
        """As wait_exit, but notes when the exit happened: after
        `running_at`, when the game was last seen running, and by
        `exited_at`."""
        deadline = time.monotonic() + timeout
        self.running_at = time.monotonic()
        while time.monotonic() < deadline:
            looked_at = time.monotonic()
            status = self.process.poll()
            if status is not None:
                self.exited_at = time.monotonic()
                self.exit_status = status
                return status
            self.running_at = looked_at
            time.sleep(poll)
        return None

    def running(self):
        return self.process is not None and self.process.poll() is None

    def left_behind(self):
        """Processes still alive in the game's process group (it leads its
        own)."""
        return group_members(self.process.pid)

    def stdout_lines(self):
        return self.out.texts()

    def stderr_lines(self):
        return self.err.texts()

    def stop(self):
        if self.process is not None:
            stop_process_group(self.process)
            self.out.join(5)
            self.err.join(5)

    def remove(self):
        self.stop()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def keep(self, folder, name):
        """Copies what the run left (output, sound) for a look after a failure."""
        target = os.path.join(folder, name)
        os.makedirs(target, exist_ok=True)
        for source, kept in ((self.capture_path, "sound.raw"),
                             (self.capture_path + ".start", "sound.raw.start")):
            if os.path.exists(source):
                shutil.copyfile(source, os.path.join(target, kept))
        with open(os.path.join(target, "stdout.txt"), "w") as out:
            out.write("\n".join(self.stdout_lines()) + "\n")
        with open(os.path.join(target, "stderr.txt"), "w") as err:
            err.write("\n".join(self.stderr_lines()) + "\n")
