"""The web build's figures in a browser (KESTRELLE_BROWSER, headless
Chromium by default), served from 127.0.0.1:
from navigation to the first frame shown (each load in a fresh browser, as
a first visit), and over a stretch of the game left running, its logic
steps (one poll_mouse() a step, as the native probe counts them) and its
frames shown, per second.
Usage: web_figures.py PAGE first-frame RUNS
       web_figures.py PAGE rate SECONDS"""
import argparse
import os
import statistics
import sys
import time

from harness.browser import when_module_set
from harness.session import Session

# Before the page's own script: each frame shown is counted at the yield
# that follows it, and the first one's moment kept (the page's clock starts
# at navigation); each step at its poll of the mouse.
_WATCH = """
window.__watch = { first: null, frames: 0, steps: 0 };
""" + when_module_set("""
      value.page.on_yield = function (starting) {
        if (!starting) return;
        if (window.__watch.first === null) window.__watch.first = performance.now();
        window.__watch.frames++;
      };
      value.page.on_mouse_poll = function () { window.__watch.steps++; };""")

_READ = "return [performance.now(), window.__watch.steps, window.__watch.frames]"


def started(session):
    game = session.launch(before_page=[_WATCH])
    deadline = time.monotonic() + 30
    while game.script("return window.__watch && window.__watch.first") is None:
        if time.monotonic() > deadline:
            game.stop()
            sys.exit("web_figures: no frame within 30 s")
        time.sleep(0.01)
    return game


def first_frame(session, runs):
    figures = []
    for run in range(runs):
        game = started(session)
        figures.append(game.script("return window.__watch.first"))
        game.stop()
        print("first_frame_ms %.1f" % figures[-1], flush=True)
    print("median of %d loads: %.1f ms" % (runs, statistics.median(figures)))


def rate(session, seconds, warm_up=3.0):
    game = started(session)
    time.sleep(warm_up)
    begin = game.script(_READ)
    time.sleep(seconds)
    end = game.script(_READ)
    game.stop()
    span = (end[0] - begin[0]) / 1000.0
    steps = end[1] - begin[1]
    print("seconds %.3f steps %d steps_per_second %.3f frames_per_second %.1f"
          % (span, steps, steps / span, (end[2] - begin[2]) / span))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("page")
    figures = parser.add_subparsers(dest="figure", required=True)
    figures.add_parser("first-frame").add_argument("runs", type=int)
    figures.add_parser("rate").add_argument("seconds", type=float)
    arguments = parser.parse_args()
    os.environ["KESTRELLE_PLATFORM"] = "web"
    os.environ["KESTRELLE_GAME"] = arguments.page
    with Session() as session:
        if arguments.figure == "first-frame":
            first_frame(session, arguments.runs)
        else:
            rate(session, arguments.seconds)


if __name__ == "__main__":
    main()
