#!/usr/bin/env python3
"""A short scripted session of the real game under valgrind's memcheck on an
X server of its own: intro, title, a game with a few moves, back to the
title, and out. Fails when memcheck finds an error or a leak whose stack
passes through the game's own code; the library, X and ALSA have findings of
their own, which are counted but not held against the game.
Usage: tools/scripts/with_harness.sh build/full robustness_soak \
           platforms/linux/tests/valgrind_session.py   (builds first;
the full log is left in the build folder, build/full/valgrind.log)"""
import glob
import os
import re
import shutil
import subprocess
import sys
import time

from harness.session import Session, setups_logged
from harness.settings import build_dir, repo_file

# Everything runs many times slower under memcheck: every hold, gap and wait
# of the harness this many times longer.
SLOWNESS = 10


def play(session, game):
    if not session.skip_intro(game):
        return ["no title after the intro under valgrind"]
    failures = []
    if session.start_game(game) is not None:
        for key in ("left", "up", "right", "down", "right", "right", "down", "space", "space"):
            session.press(key)
            time.sleep(0.5)
        if session.back_to_title(game) is None:
            failures.append("no title after the game")
    else:
        failures.append("no game started")
    status = session.leave(game, 12)
    if status != 0:
        failures.append("exit status %r at the end of the session" % status)
    return failures


def game_errors(log):
    """The error blocks whose first stack frame, past the allocator for a
    leak, lies in one of the game's own source files. A block runs from a
    "==PID== " header line to the next blank one."""
    ours = {os.path.basename(path) for path in glob.glob(repo_file("src/*/*.[ch]*"))}
    frame = re.compile(r"^==\d+== +(at|by) 0x")
    allocator = re.compile(r"vgpreload|operator new|malloc|calloc|realloc")
    place = re.compile(r"\(([^():]+):\d+\)")
    found = []
    block, first = [], None
    for line in log.splitlines() + ["==0== "]:
        if re.match(r"^==\d+== *$", line):
            where = place.search(first or "")
            if where and where.group(1) in ours:
                found.append("\n".join(block))
            block, first = [], None
            continue
        block.append(line)
        if first is None and frame.match(line) and not allocator.search(line):
            first = line
    return found


def main():
    subprocess.run([repo_file("tools/scripts/build.sh")],
                   stdout=subprocess.DEVNULL, check=True)
    log_path = os.path.join(build_dir(), "valgrind.log")
    memcheck = [shutil.which("valgrind"), "--tool=memcheck", "--fair-sched=yes",
                "--leak-check=full", "--show-leak-kinds=definite,indirect", "--track-origins=yes",
                "--num-callers=30", "--log-file=" + log_path]
    with Session(SLOWNESS) as session:
        game = session.launch(wrapper=memcheck)
        failures = play(session, game)
        print("games started: %d" % setups_logged(game))
    with open(log_path) as file:
        log = file.read()
    for line in log.splitlines():
        if "ERROR SUMMARY" in line or re.search(r"(definitely|indirectly) lost:", line):
            print("valgrind: " + re.sub(r"^==\d+== ", "", line))
    errors = game_errors(log)
    if errors:
        print("\n\n".join(errors))
        failures.append("memcheck found errors in the game's own code")
    else:
        print("ok: no memcheck finding passes through the game's own code")
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
