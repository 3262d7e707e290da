#!/usr/bin/env python3
"""Runs the game through the test harness (a private virtual X display, a
scratch folder with the data files, no message-box program on its PATH)
with the step probe loaded, and reports one of two figures:
  game_watch.py startup RUNS
    after one warm-up run that is not reported (it pays for reading the game
    and its libraries from disk), one line a run: milliseconds from process
    start until the first frame was copied to the screen (seen by the probe)
    and until the intro's white caption could be read back from the X
    server, the game's peak resident memory, and where the time went;
  game_watch.py rate SECONDS [--warm-up S] [--pin CPU]
    logic steps and frames per second over a stretch of the given length,
    after the warm-up (the intro ends after about two seconds); --pin runs
    the game on one processor.
--build DIR names the build folder (default: the repository's build/full/),
whose expected-frame drawer gives the caption's region.
Run with the harness's environment: through startup.sh or logic_rate.sh, or
tools/scripts/with_harness.sh build/full startup_figure_brief tests/bench/probe/game_watch.py"""
import argparse
import mmap
import os
import shutil
import struct
import sys
import tempfile
import time

from harness import frames
from harness.session import Session
from harness.settings import build_dir

GIVE_UP_NS = 20 * 10**9
PHASES = ("library", "sound_start", "sound_file", "keyboard", "video_mode", "sprite_sheet", "font")
# The probe's counters (probe_counters.h): loaded, first frame and its page
# faults, the time and faults of each phase, steps, frames; 8 bytes each.
COUNTERS = struct.Struct("<3q%dq%dq2Q" % (len(PHASES), len(PHASES)))


class ProbedGame:
    """The game with the probe loaded, sharing its counters through a file."""

    def __init__(self, session, build, pin=None):
        descriptor, self.counters_path = tempfile.mkstemp(prefix="step_probe.")
        os.ftruncate(descriptor, COUNTERS.size)
        self.counters = mmap.mmap(descriptor, COUNTERS.size)
        os.close(descriptor)
        probe = {"LD_PRELOAD": os.path.join(build, "bench", "libstep_probe.so"),
                 "STEP_PROBE_FILE": self.counters_path}
        prefix = []
        if pin is not None:
            # The probe goes into the game, not into taskset.
            prefix = [shutil.which("taskset"), "-c", str(pin), shutil.which("env")]
            prefix += ["%s=%s" % item for item in probe.items()]
            probe = {}
        # The game's standard output carries its setup log: away with it.
        # Not tied through setpriv, whose own start would count.
        self.game = session.launch(
            command=[os.path.join(build, "kestrelle")], stdout="null", stderr="null", record_sound=False,
            tied=False, prefix=prefix, env=probe, prepare=self._note_start)

    def _note_start(self, game):
        self.started_ns = time.monotonic_ns()  # just before the process is made

    def read(self):
        values = COUNTERS.unpack_from(self.counters)
        count = len(PHASES)
        return {"loaded": values[0], "first_frame": values[1], "first_frame_faults": values[2],
                "phase_ns": values[3:3 + count], "phase_faults": values[3 + count:3 + 2 * count],
                "steps": values[-2], "frames": values[-1]}

    def wait_for_first_frame(self):
        while self.read()["first_frame"] == 0:
            if not self.game.running() or time.monotonic_ns() - self.started_ns > GIVE_UP_NS:
                return False
            time.sleep(0.00025)
        return True

    def peak_resident_kb(self):
        with open("/proc/%d/status" % self.game.process.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        return -1

    def stop(self):
        self.game.stop()
        self.counters.close()
        os.unlink(self.counters_path)


def page_fault_us():
    """What touching fresh memory costs on this machine, in microseconds per
    page: the price of every page fault the game takes while it starts."""
    size = 4 << 20
    block = mmap.mmap(-1, size)
    started = time.monotonic_ns()
    for offset in range(0, size, mmap.PAGESIZE):
        block[offset] = 1
    spent = time.monotonic_ns() - started
    block.close()
    return spent / 1e3 / (size // mmap.PAGESIZE)


def caption_visible(session):
    return session.x.grab(*frames.region("intro_caption")).has_white()


def ms(from_ns, to_ns):
    return (to_ns - from_ns) / 1e6


def measure_startup(session, build):
    if caption_visible(session):
        raise SystemExit("game_watch: the display is not empty")
    fault_us = page_fault_us()
    run = ProbedGame(session, build)
    try:
        # Reading the screen back keeps the X server busy, so wait for the
        # probe to see the first frame go out before looking: nothing can
        # show sooner.
        if not run.wait_for_first_frame():
            raise SystemExit("game_watch: no frame from the game")
        while not caption_visible(session):
            if not run.game.running() or time.monotonic_ns() - run.started_ns > GIVE_UP_NS:
                raise SystemExit("game_watch: the caption never showed")
            time.sleep(0.0005)
        visible_ns = time.monotonic_ns()
        time.sleep(0.5)  # let the intro run on a little
        peak_kb = run.peak_resident_kb()
        c = run.read()
    finally:
        run.stop()
    # Where the time to the first frame went: loading the program and its
    # libraries, the slow library calls, and the rest (the game's own code,
    # the quick library calls and the first touch of the back buffer).
    line = ["first_frame_ms %.2f visible_ms %.2f peak_resident_kb %d"
            % (ms(run.started_ns, c["first_frame"]), ms(run.started_ns, visible_ns), peak_kb),
            "loading_ms %.2f" % ms(run.started_ns, c["loaded"])]
    line += ["%s_ms %.2f" % (name, ms(0, spent)) for name, spent in zip(PHASES, c["phase_ns"])]
    line.append("rest_ms %.2f" % ms(c["loaded"] + sum(c["phase_ns"]), c["first_frame"]))
    line.append("page_faults %d fault_us %.1f" % (c["first_frame_faults"], fault_us))
    return " ".join(line)


def measure_rate(session, build, seconds, warm_up, pin):
    run = ProbedGame(session, build, pin)
    try:
        if not run.wait_for_first_frame():
            raise SystemExit("game_watch: no frame from the game")
        time.sleep(warm_up)
        before = run.read()
        from_ns = time.monotonic_ns()
        time.sleep(seconds)
        after = run.read()
        to_ns = time.monotonic_ns()
        if not run.game.running():
            raise SystemExit("game_watch: the game ended during the measurement")
    finally:
        run.stop()
    elapsed = (to_ns - from_ns) / 1e9
    steps = after["steps"] - before["steps"]
    frames = after["frames"] - before["frames"]
    print("seconds %.3f steps %d steps_per_second %.3f frames_per_second %.1f"
          % (elapsed, steps, steps / elapsed, frames / elapsed), flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=build_dir())
    figures = parser.add_subparsers(dest="figure", required=True)
    startup = figures.add_parser("startup")
    startup.add_argument("runs", type=int)
    rate = figures.add_parser("rate")
    rate.add_argument("seconds", type=float)
    rate.add_argument("--warm-up", type=float, default=3.0)
    rate.add_argument("--pin", type=int)
    arguments = parser.parse_args()
    build = os.path.abspath(arguments.build)
    os.environ.setdefault("KESTRELLE_BUILD", build)
    with Session() as session:
        if arguments.figure == "startup":
            measure_startup(session, build)  # the warm-up
            for _ in range(arguments.runs):
                print(measure_startup(session, build), flush=True)
        else:
            measure_rate(session, build, arguments.seconds, arguments.warm_up, arguments.pin)
    return 0


if __name__ == "__main__":
    sys.exit(main())
