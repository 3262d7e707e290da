"""The web build's figures in a browser (KESTRELLE_BROWSER), served from
127.0.0.1, by the page's own clock, run with the harness's environment for
the web build's page as its registration gives it (web_figures_brief_ENGINE
in platforms/web/tests/CMakeLists.txt, a brief run of both figures, which
bench_web.sh reads):

  first-frame RUNS  from navigation to the first frame shown, each load in
                    a fresh browser, as a first visit; and where that time
                    went: each file's download (the page's resource timing),
                    the wasm's compile, the runtime ready (code and data in
                    place), the program's start up to its first frame;
                    the first lit frame (the caption's), and the bytes
                    over the wire by then (the page's resource timing;
                    a file still coming counted by the share of its
                    time gone). Options: --network LATENCY_MS,BYTES_PER_S,
                    Chromium's network throttling (150,200000 for
                    Lighthouse's slow 4G); --slowdown N; --compress, the
                    server compressing by type, as many static hosts do.
  rate SECONDS      over a stretch of a puzzle game left running, its tune
                    playing: its logic steps (the page hooks' count,
                    one poll_mouse() a step, as the native probe counts them) and its frames
                    shown, per second, and what a frame's time is spent on:
                    the program's work between two waits for the browser,
                    and in it the web platform's own, the present (the
                    screen turned into the canvas's pixels and put in it,
                    the canvas's putImageData apart) and the sound's
                    queueing (the mixing included).

  Options of the browser (rate): --view WIDTHxHEIGHTxRATIO, the page's
  size in CSS pixels and its pixel ratio (default 1024x768x1, the game's
  screen at 1x); --slowdown N, Chromium's own CPU slowdown (DevTools'
  throttling of the page's thread, as Lighthouse stands for phones);
  --core-share N, the whole browser held to one core shared with N - 1
  busy loops (its processes and theirs pinned to that core), for every
  engine alike.

Usage: web_figures.py first-frame RUNS [--network MS,BYTES] [--slowdown N] [--compress]
       web_figures.py rate SECONDS [--view WxHxR] [--slowdown N] [--core-share N]
       web_figures.py brief      (one load, and two seconds' rate)"""
import argparse
import os
import statistics
import subprocess
import sys
import time

from harness.browser import COMPRESSED_TYPES, when_module_set
from harness.session import Session

# Before the page's own script, all by the page's clock (which starts at
# navigation): each frame shown is counted at the yield that follows it, and
# the first one's moment kept; each step at its poll of the mouse; the time
# between a wait's end and the next one's start is the program's, and in it
# the present's and the sound's (the platform's hooks, alweb.h); the wasm's
# compile and the runtime's start are noted as they happen.
_WATCH = """
window.__watch = { first: null, frames: 0, work: 0, present: 0, put: 0, sound: 0,
                   late: 0, restarts: 0, lit: null, compile_start: null, compiled: null, ready: null };
(function () {
  var watch = window.__watch;
  var put = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function () {
    var begin = performance.now();
    put.apply(this, arguments);
    watch.put += performance.now() - begin;
  };
  ['instantiateStreaming', 'instantiate'].forEach(function (name) {
    var original = WebAssembly[name];
    if (!original) return;
    WebAssembly[name] = function () {
      if (watch.compile_start === null) watch.compile_start = performance.now();
      return original.apply(WebAssembly, arguments).then(function (result) {
        if (watch.compiled === null) watch.compiled = performance.now();
        return result;
      });
    };
  });
})();
""" + when_module_set("""
      var watch = window.__watch;
      var since = { work: null, present: null, sound: null };
      function timed(part) {
        return function (starting) {
          var now = performance.now();
          if (starting) since[part] = now;
          else if (since[part] !== null) watch[part] += now - since[part];
        };
      }
      var ready = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function () {
        watch.ready = performance.now();
        if (ready) ready();
      };
      var present = timed('present');
      value.page.on_present = function (starting) {
        present(starting);
        // The first present that lit the canvas, timed before the slow read.
        var screen = value.page.screen;
        if (starting || watch.lit !== null || !screen) return;
        var at = performance.now();
        var pixels = screen.getImageData(0, 0, screen.canvas.width, screen.canvas.height).data;
        for (var i = 0; i < pixels.length; i += 4)
          if (pixels[i] || pixels[i + 1] || pixels[i + 2]) { watch.lit = at; return; }
      };
      var sound_work = timed('sound');
      value.page.on_sound = function (starting) {
        // The queue fallen behind the audio context's clock: the tune
        // starts over a little ahead, with a gap.
        var sound = value.page.sound;
        if (starting && sound && sound.context && sound.next &&
            sound.next < sound.context.currentTime) watch.restarts++;
        sound_work(starting);
      };
      var work = timed('work');
      var woke = null;
      value.page.on_yield = function (starting) {
        work(!starting);
        if (!starting) {
          // A wait that ended more than one and a half animation frames
          // after the last: a frame the display could show went by.
          var now = performance.now();
          if (woke !== null && now - woke > 25) watch.late++;
          woke = now;
          return;
        }
        if (watch.first === null) watch.first = performance.now();
        watch.frames++;
      };""")

# The page's clock, the counts, the sums of time, and how far ahead the
# sound is queued (seconds of the audio context's clock; 0 with no sound).
_READ = """
var watch = window.__watch;
var sound = Module.page.sound;
return [performance.now(), window.__kestrelle.steps, watch.frames, watch.work, watch.present, watch.put,
        watch.sound, sound && sound.context ? sound.next || 0 : 0,
        sound && sound.context ? sound.context.state : 'none', watch.late, watch.restarts];
"""

# Where the first frame's time went, from navigation, in milliseconds.
_FIRST_FRAME_PARTS = """
var watch = window.__watch;
var parts = { html: performance.getEntriesByType('navigation')[0].responseEnd };
performance.getEntriesByType('resource').forEach(function (entry) {
  var name = entry.name.split('/').pop();
  if (/^kestrelle\\./.test(name)) parts[name] = entry.responseEnd;
});
parts.compile_start = watch.compile_start;
parts.compiled = watch.compiled;
parts.runtime_ready = watch.ready;
parts.first_frame = watch.first;
parts.time_origin = performance.timeOrigin;
parts.first_lit = watch.lit;
return parts;
"""

_PART_ORDER = ("html", "kestrelle.js.gz", "kestrelle.data.gz", "kestrelle.wasm.gz", "compile_start", "compiled",
               "runtime_ready", "first_frame", "first_lit", "wire_kib")


def started(session, watch="first", **options):
    game = session.launch(before_page=[_WATCH], **options)
    deadline = time.monotonic() + 30
    seen = ("return window.__watch && window.__watch.first" if watch == "first" else
            "return window.__watch && window.__watch.lit")
    while game.script(seen) is None:
        if time.monotonic() > deadline:
            game.stop()
            sys.exit("web_figures: no frame within 30 s")
        time.sleep(0.01)
    return game


def first_frame(session, runs, **options):
    loads = []
    for run in range(runs):
        # The page's clock starts at navigation, after the browser's own
        # start; this machine's clock, which the page's origin is read on,
        # shows that start too.
        launched = time.time() * 1000
        game = started(session, watch="lit", **options)
        load = game.script(_FIRST_FRAME_PARTS)
        load["wire_kib"] = game.bytes_over_wire(load["first_lit"] / 1000) / 1024
        game.stop()
        load["navigation_after_launch"] = load["time_origin"] - launched
        loads.append(load)
        print("first_frame_ms %.1f first_lit_ms %.1f wire_kib %.1f"
              % (load["first_frame"], load["first_lit"], load["wire_kib"]), flush=True)
    print("from navigation, medians (ms): " + ", ".join(
        "%s %.1f" % (part, statistics.median(load[part] for load in loads))
        for part in _PART_ORDER if all(load.get(part) is not None for load in loads)))
    print("from the browser's launch, medians (ms): navigation %.1f, first_frame %.1f" % (
        statistics.median(load["navigation_after_launch"] for load in loads),
        statistics.median(load["navigation_after_launch"] + load["first_frame"]
                          for load in loads)))
    print("median of %d loads: %.1f ms; first lit %.1f ms, %.1f KiB over the wire by then"
          % (runs, statistics.median(load["first_frame"] for load in loads),
             statistics.median(load["first_lit"] for load in loads),
             statistics.median(load["wire_kib"] for load in loads)))


def rate(session, seconds, warm_up=3.0, **options):
    game = started(session, **options)
    # A key ends the intro and lets the page start its sound, as a
    # player's first key does; START begins a puzzle game, which plays the
    # tune (the title is silent).
    if not session.skip_intro(game) or session.start_game(game) is None:
        game.stop()
        sys.exit("web_figures: no puzzle game began")
    time.sleep(warm_up)
    begin = game.script(_READ)
    time.sleep(seconds)
    end = game.script(_READ)
    game.stop()
    span_ms = end[0] - begin[0]
    span = span_ms / 1000.0
    steps = end[1] - begin[1]
    frames = end[2] - begin[2]
    work, present, put, sound = (end[i] - begin[i] for i in (3, 4, 5, 6))
    print("seconds %.3f steps %d steps_per_second %.3f frames_per_second %.1f"
          " (waits over 25 ms: %d; the tune's queue started over %d times)"
          % (span, steps, steps / span, frames / span, end[9] - begin[9], end[10] - begin[10]))
    print("a frame %.2f ms: the program's work %.3f ms (%.1f %%), in it the present %.3f ms"
          " (%.2f %%; putImageData %.3f ms of it) and the sound %.3f ms (%.2f %%);"
          " sound queued %.2f s a second (%s)"
          % (span_ms / frames, work / frames, 100 * work / span_ms, present / frames,
             100 * present / span_ms, put / frames, sound / frames, 100 * sound / span_ms,
             (end[7] - begin[7]) / span, end[8]))


def view(text):
    width, height, ratio = text.split("x")
    return int(width), int(height), float(ratio)


def network(text):
    latency, rate = text.split(",")
    return float(latency), float(rate)


def hold_to_core_share(share):
    """This process and all it starts (the browser) pinned to one core, with
    share - 1 busy loops beside them there: the browser gets about 1/share
    of the core. Returns the loops, to be ended."""
    core = max(os.sched_getaffinity(0))
    os.sched_setaffinity(0, {core})
    return [subprocess.Popen(["taskset", "-c", str(core), "sh", "-c", "while :; do :; done"])
            for _ in range(share - 1)]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    figures = parser.add_subparsers(dest="figure", required=True)
    first_parser = figures.add_parser("first-frame")
    first_parser.add_argument("runs", type=int)
    first_parser.add_argument("--network", type=network)
    first_parser.add_argument("--slowdown", type=float)
    first_parser.add_argument("--compress", action="store_true")
    figures.add_parser("brief")
    rate_parser = figures.add_parser("rate")
    rate_parser.add_argument("seconds", type=float)
    rate_parser.add_argument("--view", type=view, default=(1024, 768, 1.0))
    rate_parser.add_argument("--slowdown", type=float)
    rate_parser.add_argument("--core-share", type=int)
    arguments = parser.parse_args()
    loops = []
    try:
        with Session() as session:
            if arguments.figure == "brief":
                first_frame(session, 1)
                rate(session, 2.0, warm_up=1.0)
                return
            if arguments.figure == "first-frame":
                options = {"network": arguments.network, "slowdown": arguments.slowdown}
                if arguments.compress:
                    options["compress"] = COMPRESSED_TYPES
                first_frame(session, arguments.runs, **options)
                return
            if arguments.core_share:
                loops = hold_to_core_share(arguments.core_share)
            options = {"view": arguments.view}
            if arguments.slowdown:
                options["slowdown"] = arguments.slowdown
            rate(session, arguments.seconds, **options)
    finally:
        for loop in loops:
            loop.kill()
            loop.wait()


if __name__ == "__main__":
    main()
