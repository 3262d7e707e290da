"""What a game under test is, whatever runs it (a process on this machine
or under Wine, GameProcess; a page in a browser, BrowserGame), and the
waits that hold for every one of them. backends.py picks which.

A game under test gives:
  start()             starts it; returns the game
  poll()              its exit status (-N for signal N), None while it runs
                      or when it was stopped before it ended
  running()           whether it still runs
  stdout_lines(), stderr_lines()
                      its log so far, line by line, without the newlines
  stdout_arrivals()   (monotonic moment, text) of each line of the log so far
  read_message(seconds)
                      the text of the message the game shows within
                      `seconds` (its allegro_message: written to standard
                      output, in a Windows message box, in the page's
                      dialog), after closing it with OK; None when none came
  sound()             what it played so far, as a sound.Capture, or None
                      when it has opened no sound
  sound_running()     whether its sound runs: a process's from when it opens
                      its sound card; a page's once its audio context runs,
                      which starts at the first gesture, and in some
                      browsers a while after it (wait_for_sound() waits)
  first_lit_at()      the moment its first frame that is not all black
                      showed, where it notes that itself (a page, watched
                      only once it has loaded); None for a game whose
                      screen is watched from its start
  collects_output     whether its standard output is read at all
  left_behind()       the processes it started that still run once it has
                      ended (none, for a game that ends cleanly)
  complaints()        what the program that runs it (Wine) said went wrong
                      on standard error; none for a game run alone
  fail_sound()        for a launch's prepare: its sound made to fail as the
                      game starts it (a sound device asked for and missing;
                      a browser without Web Audio); returns the reason the
                      game must give below its message, or None where the
                      library's own reason is given
  sound_opened()      whether it opened any sound at all (a sound card, a
                      page's sound driver)
  messages_on_stdout  whether its messages are written to standard output
                      (a process's, with no message program) rather than
                      shown in a box or the page
  messages_wait       whether it waits on a message until its OK (a box, the
                      page's dialog), so that it is read as it comes; one
                      written to standard output shows once the game ends
  stop()              ends it if it still runs, and collects the last output
  remove()            stop(), and its scratch folder gone
  keep(folder, name)  copies what it left (its log, its sound) for a look
                      after a failure
  sound_lag           how long after the game stops a sound its capture may
                      still hold it: a sound card's buffer, which plays on;
                      none for a page's, which is what the game made as it
                      made it
  start_allowance, exit_allowance
                      the seconds more than a native game it may take to
                      show its first frame and to end (first_frame_within()
                      and ends_within() add them to a native game's)
  exit_status, exited_at, running_at
                      as poll() and watch_exit() last saw them

and the screen it shows on (an X client, or a browser page's), which the
session holds: key_down(name), key_up(name), held (the keys down),
grab(x, y, width, height) (an Image of B, G, R, 0 pixels) and close().
"""
import os
import time

# A native game's first frame comes well within this on a busy machine.
FIRST_FRAME = 10.0
# The longest a game's sound may take to run once the game has asked for
# it: a page's starts at the first gesture, and a browser's audio context
# may take a second more (Firefox's 0.1 to 1.5 s after the key).
SOUND_START = 3.0
# How long after the game asks for a sound, or stops it, a sound card may
# still be behind it (its buffer): the most a capture of a card may lag.
SOUND_LAG = 0.4
# The game's logic steps a second, one a timer tick, on every platform.
STEPS_A_SECOND = 60


class GameUnderTest:
    messages_on_stdout = False
    messages_wait = True
    sound_lag = SOUND_LAG
    start_allowance = 0.0
    exit_allowance = 0.0
    # Between two looks at a running game's status or log.
    poll_gap = 0.005

    def __init__(self):
        self.exit_status = None
        self.started_at = None
        self.running_at = None
        self.exited_at = None

    def complaints(self):
        return []

    def sound_opened(self):
        return self.sound_running()

    def first_frame_within(self, seconds=FIRST_FRAME):
        """The seconds its first frame may take: a native game's, and the
        start allowance."""
        return seconds + self.start_allowance

    def ends_within(self, seconds):
        """The seconds it may take to end where a native game takes
        `seconds`: those, and the exit allowance."""
        return seconds + self.exit_allowance

    def first_lit_at(self):
        return None

    def wait_for_sound(self, timeout=SOUND_START):
        """Whether its sound runs within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while not self.sound_running():
            if time.monotonic() > deadline:
                return False
            time.sleep(max(self.poll_gap, 0.02))
        return True

    def _ended_with(self, status):
        """Notes the exit status the first time a look finds it."""
        if status is not None and self.exited_at is None:
            self.exit_status = status
            self.exited_at = time.monotonic()
        return status

    def wait_exit(self, timeout):
        """The exit status, or None if the game still runs after `timeout`
        (or was stopped before it ended)."""
        deadline = time.monotonic() + timeout
        while True:
            status = self.poll()
            if status is not None:
                return status
            if not self.running():
                # It ended between the two looks.
                return self.poll()
            if time.monotonic() > deadline:
                return None
            time.sleep(self.poll_gap)

    def exit_within(self, timeout):
        """The exit status, or "timeout" after ending a game still running
        after `timeout` seconds."""
        status = self.wait_exit(timeout)
        if status is None:
            self.stop()
            return "timeout"
        return status

    def watch_exit(self, timeout):
        """As wait_exit, but notes when the exit happened: after
        `running_at`, when the game was last seen running, and by
        `exited_at`."""
        deadline = time.monotonic() + timeout
        self.running_at = time.monotonic()
        while time.monotonic() < deadline:
            looked_at = time.monotonic()
            status = self.poll()
            if status is not None:
                return status
            self.running_at = looked_at
            time.sleep(self.poll_gap)
        return None

    def wait_for_lines(self, count, timeout):
        """Whether the standard output has `count` lines within `timeout`
        seconds."""
        deadline = time.monotonic() + timeout
        while len(self.stdout_lines()) < count:
            if time.monotonic() > deadline:
                return False
            time.sleep(max(self.poll_gap, 0.02))
        return True

    def keep(self, folder, name):
        """Copies the log into folder/name, for a look after a failure."""
        target = os.path.join(folder, name)
        os.makedirs(target, exist_ok=True)
        for kept, lines in (("stdout.txt", self.stdout_lines()),
                            ("stderr.txt", self.stderr_lines())):
            with open(os.path.join(target, kept), "w") as out:
                out.write("\n".join(lines) + "\n")
        return target
