#!/usr/bin/env python3
"""Long play: the real game under random key presses on an X server of its
own (ten minutes by default; CTest runs it for 20 seconds). It must stay up,
and its resident memory must not grow once warmed up (the first minute, or
the first quarter of a shorter run). Prints the memory samples.
Usage: tools/scripts/with_harness.sh build/full robustness_soak \
           platforms/linux/tests/soak.py [seconds] [--seed N]
(builds first when run by hand)"""
import argparse
import os
import random
import subprocess
import sys
import time

from harness.session import Session, setups_logged, wait_until
from harness.settings import repo_file

# Room for the allocator's and the X library's own swings, far below what a
# leak per step or per frame would add over the run.
SLACK_KB = 1024
KEYS = ["left", "right", "up", "down", "left", "right", "up", "down", "space", "space", "escape"]


def resident_kb(pid):
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return None


def soak(session, seconds, seed):
    failures = []
    warm_up = min(seconds // 4, 60)
    sample_every = 10 if seconds > 60 else 1
    game = session.launch()
    if not session.skip_intro(game):
        return ["no title after the intro"]
    if session.start_game(game) is None:
        return ["no game started"]

    keys = random.Random(seed)
    started = time.monotonic()
    next_sample = started
    warm_rss = None
    peak = 0
    samples = []
    presses = 0
    while time.monotonic() - started < seconds:
        elapsed = int(time.monotonic() - started)
        if not game.running():
            failures.append("the game ended during the soak, after %d s" % elapsed)
            break
        if time.monotonic() >= next_sample:
            rss = resident_kb(game.process.pid)
            samples.append("%ds:%skB" % (elapsed, rss))
            if elapsed >= warm_up and rss is not None:
                warm_rss = rss if warm_rss is None else warm_rss
                peak = max(peak, rss)
            next_sample += sample_every
        # Random keys never reach the title: Escape (from a game or the
        # score screen) and Space (on the score screen) are the only ways
        # there, and after either the soak goes straight on with a new game,
        # START being selected whenever the title opens. Escape at the title
        # would end the game.
        key = keys.choice(KEYS)
        session.press(key)
        presses += 1
        if key in ("escape", "space"):
            if session.title_showing() or (key == "escape" and
                                           wait_until(session.title_showing, 3)):
                if session.start_game(game) is None:
                    failures.append("no new game started from the title")

    print("memory (VmRSS): " + " ".join(samples))
    print("key presses: %d, games started: %d" % (presses, setups_logged(game)))
    if not game.running():
        return failures or ["the game ended during the soak"]
    if warm_rss is None:
        failures.append("no memory sample after the warm-up")
    elif peak > warm_rss + SLACK_KB:
        failures.append("resident memory grew from %d kB after the warm-up to %d kB"
                        % (warm_rss, peak))
    else:
        print("ok: resident memory after %d s of warm-up: %d kB, peak %d kB"
              % (warm_up, warm_rss, peak))
    # Leave: back to the title if need be, then Escape there.
    if not session.title_showing():
        session.back_to_title(game)
    status = session.leave(game)
    if status != 0:
        failures.append("exit status %r after Escape on the title" % status)
    else:
        print("ok: left after the soak with status 0")
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("seconds", nargs="?", type=int, default=600)
    parser.add_argument("--seed", type=int, default=os.getpid())
    arguments = parser.parse_args()
    if "KESTRELLE_GAME" not in os.environ:
        subprocess.run([repo_file("tools/scripts/build.sh")],
                       stdout=subprocess.DEVNULL, check=True)
    print("soak: %d s, seed %d" % (arguments.seconds, arguments.seed))
    with Session() as session:
        failures = soak(session, arguments.seconds, arguments.seed)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
