"""The web build in a real browser, the same whatever the engine: the page
served from a local web server on 127.0.0.1 (in this process, on a free
port), its log, exit status and screen read through scripts run in the
page. The browser itself is a page driver, one module per engine
(browser_ENGINE.py, imported by the name of the engine, KESTRELLE_BROWSER),
and this module is the web's backend, which backends.py imports by name:
open_screen, needs_x_server and new_game.

A BrowserGame is a GameUnderTest (game_under_test.py): it runs (with data
files left out, as GameProcess's leave_out), logs (the browser's console:
the page sends the game's standard output to console.log and its errors to
console.error), and ends with a status (which the page records on the end
page). Its screen (BrowserScreen) stands where the X client stands: keys go
down and up as separate events, as a player's do, and a grab reads the
pixels of the game's canvas, in the X client's layout (B, G, R, 0).

A page driver (page_driver.py: its contract, and what every engine's
shares) is made for each game, with the PageOptions the page is opened
as: a window of the screen's size, or a view of a size and pixel ratio,
a phone's touch screen among them (launch(view=..., touch=True)), and
slowed down (launch(slowdown=...), Chromium's).
"""
import array
import atexit
import base64
import functools
import gzip
import http.server
import importlib
import json
import os
import shutil
import socket
import sys
import threading
import time

from . import sound
from .game_under_test import GameUnderTest
from .page_driver import CommandTimeout, PageOptions
from .image import Image
from .layout import SCREEN_HEIGHT, SCREEN_WIDTH
from .settings import scratch_folder, setting

# The first frame in a browser comes later than in a native game: the page
# downloads the game and its data and compiles the code first.
START_ALLOWANCE = 10.0
EXIT_ALLOWANCE = 2.0
# The longest a hanging page server holds a request unanswered.
HANG_LIMIT = 60.0
# How long a closed browser's processes may take to end.
WIND_DOWN = 5.0

# The page's own properties that the harness reads and hooks are the web
# platform's page contract, written once in its header (alweb.h).



# Before the page's own script: the console's lines kept with their kind,
# and the page's time of each line of the log.
_CONSOLE_HOOK = """
window.__kestrelle = { out: [], err: [], out_at: [], steps: 0 };
(function () {
  function keep(list, original, times) {
    return function () {
      list.push(Array.prototype.map.call(arguments, String).join(' '));
      if (times) times.push(performance.now() / 1000);
      return original.apply(console, arguments);
    };
  }
  console.log = keep(window.__kestrelle.out, console.log, window.__kestrelle.out_at);
  console.info = keep(window.__kestrelle.out, console.info, window.__kestrelle.out_at);
  console.error = keep(window.__kestrelle.err, console.error);
  console.warn = keep(window.__kestrelle.err, console.warn);
})();
"""

# What the scripts below share, put at the top of each: bytes as base64
# (in slices, which String.fromCharCode takes whole), and a canvas's RGBA
# pixels as the X client's B, G, R, 0.
_BYTES_AS_TEXT = """
function base64_of(bytes) {
  var text = '';
  for (var i = 0; i < bytes.length; i += 0x8000)
    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
  return btoa(text);
}
function bgr0_of(rgba) {
  var out = new Uint8Array(rgba.length);
  for (var i = 0; i < out.length; i += 4) {
    out[i] = rgba[i + 2]; out[i + 1] = rgba[i + 1]; out[i + 2] = rgba[i];
  }
  return out;
}
"""

# The tap's buffers: for each its time, frame count and rate, and every
# buffer's samples end to end, as 16-bit stereo in base64; null without the
# harness's tap.
_READ_SOUND_TAP = _BYTES_AS_TEXT + """
var tap = window.Module && Module.page && Module.page.sound_tap;
if (!tap || !tap.harness) return null;
var count = 0;
tap.buffers.forEach(function (b) { count += b[1].length; });
var all = new Int16Array(count);
var at = 0;
tap.buffers.forEach(function (b) { all.set(b[1], at); at += b[1].length; });
return [tap.buffers.map(function (b) { return [b[0], b[1].length / 2, b[2]]; }),
        base64_of(new Uint8Array(all.buffer))];
"""

# The bytes over the wire by a moment of the page's clock (milliseconds,
# arguments[0]): each answer's headers and body as they came (the resource
# timing's), a file still coming then counted by the share of its time gone.
_WIRE_BYTES = """
var moment = arguments[0], wire = 0;
performance.getEntriesByType('navigation').concat(performance.getEntriesByType('resource'))
  .forEach(function (entry) {
    if (entry.responseStart > moment || !entry.transferSize) return;
    var share = entry.responseEnd <= moment ? 1 :
        (moment - entry.responseStart) / (entry.responseEnd - entry.responseStart);
    wire += entry.transferSize * share;
  });
return wire;
"""


def when_module_set(body):
    """A script for before the page's own: `body` (JavaScript) runs once,
    with the page's Module object as `value`, as the page sets it, before
    the program starts. A page may have several, run in their order."""
    return """
(function () {
  if (!window.__kestrelleOnModule) {
    var hooks = window.__kestrelleOnModule = [];
    var module;
    Object.defineProperty(window, 'Module', { configurable: true,
      get: function () { return module; },
      set: function (value) {
        module = value;
        if (!value || value.__hooked) return;
        value.__hooked = true;
        hooks.forEach(function (hook) { hook(value); });
      } });
  }
  window.__kestrelleOnModule.push(function (value) {
      %s
  });
})();
""" % body


def _leave_out(names):
    """The data files named are taken out of the game's file system once
    the page has loaded them, just before the game starts, as a missing
    file would be on disk."""
    return when_module_set("""
      var names = %s;
      var ready = value.onRuntimeInitialized;
      value.onRuntimeInitialized = function () {
        names.forEach(function (name) { value.FS_unlink('/' + name); });
        if (ready) ready();
      };""" % json.dumps(names))


# On the page's Module, unless a test hooks them itself: each buffer the
# game hands to Web Audio, kept with the page's time and the mixer's rate
# (for record_sound), and a count of those not silent; the game's logic
# steps (it polls the mouse once a step: steps()); the page's time of the
# end of the first present that lit the canvas.
_PAGE_HOOKS = when_module_set("""
      var page = value.page;
      var SILENT = %d;
      if (window.__kestrelleRecordSound && !page.sound_tap)
        page.sound_tap = { harness: true, buffers: [], loud: 0, push: function (samples, rate) {
          this.buffers.push([performance.now() / 1000, samples, rate]);
          for (var i = 0; i < samples.length; i++)
            if (Math.abs(samples[i]) > SILENT) { this.loud++; return; }
        } };
      var polled = page.on_mouse_poll;
      page.on_mouse_poll = function () {
        window.__kestrelle.steps++;
        if (polled) polled();
      };
      if (!page.on_present)
        page.on_present = function (starting) {
          if (starting || !page.screen) return;
          var at = performance.now() / 1000;  // before the slow read below
          var canvas = page.screen.canvas;
          var pixels = page.screen.getImageData(0, 0, canvas.width, canvas.height).data;
          for (var i = 0; i < pixels.length; i += 4) {
            if (pixels[i] || pixels[i + 1] || pixels[i + 2]) {
              window.__kestrelle.first_lit = at;
              delete page.on_present;
              return;
            }
          }
        };""" % sound.SILENT)

# The in-page message's text, or null while none shows.
_MESSAGE = """
var box = document.querySelector('.allegro-message pre');
return box ? box.textContent : null;
"""

# Before the page's own script: a browser without Web Audio.
_NO_WEB_AUDIO = "window.AudioContext = undefined; window.webkitAudioContext = undefined;"

_PRESS_OK = "document.querySelector('.allegro-message button').click();"

# The canvas's pixels in a rectangle, as B, G, R, 0 in base64 (black once
# the game has left its screen).
_GRAB = _BYTES_AS_TEXT + """
var x = arguments[0], y = arguments[1], w = arguments[2], h = arguments[3];
var context = window.Module && Module.page.screen;
return base64_of(context ? bgr0_of(context.getImageData(x, y, w, h).data)
                         : new Uint8Array(w * h * 4));
"""

# A PNG (base64) decoded into the pixels of a rectangle of it (x, y, width,
# height; null for all of it) as B, G, R, 0 in base64, with its size; the
# browser's own decoder, with no colour management.
_DECODE_PNG = _BYTES_AS_TEXT + """
var bytes = Uint8Array.from(atob(arguments[0]), function (c) { return c.charCodeAt(0); });
var region = arguments[1];
return createImageBitmap(new Blob([bytes], { type: 'image/png' }),
                         { colorSpaceConversion: 'none', premultiplyAlpha: 'none' })
  .then(function (bitmap) {
    var canvas = document.createElement('canvas');
    canvas.width = bitmap.width;
    canvas.height = bitmap.height;
    var context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    var x = region ? region[0] : 0, y = region ? region[1] : 0;
    var w = region ? region[2] : bitmap.width, h = region ? region[3] : bitmap.height;
    return [w, h, base64_of(bgr0_of(context.getImageData(x, y, w, h).data))];
  });
"""

# A game site's page, taller than the window, with the game in a frame
# (the site's page is served by name; the frame's address goes in).
_SITE = "site.html"
SITE_FRAME = "game"
_SITE_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>A game site</title></head>
<body style="margin:0; height:4000px; background:#eef">
<p style="margin:8px">The games of a site, one in a frame.</p>
<iframe id="game" src="%s" style="position:absolute; left:100px; top:60px; border:0"
  width="800" height="600" allow="fullscreen; autoplay"></iframe>
</body></html>
"""


# How long a file that comes late is held back.
LATE_ANSWER = 5.0

# What a host that compresses by type sends gzipped: text, the program and
# the data.
COMPRESSED_TYPES = ("text/html", "text/css", "text/javascript", "application/javascript",
                    "application/json", "application/manifest+json", "application/wasm",
                    "application/octet-stream", "image/svg+xml")


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *arguments):
        pass

    def do_GET(self):
        name = self.path.split("?")[0].lstrip("/")
        pages = self.server.pages
        if name in pages:
            body = pages[name].encode()
            self.send_response(200)
            self.send_header("Content-Type", "text/html; charset=utf-8")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        if self.server.hanging:
            # The connection taken and never answered, as a network that
            # hangs, until the server stops.
            self.server.released.wait(HANG_LIMIT)
            self.close_connection = True
            return
        failure = self.server.failing.get(name)
        if failure == "late":
            time.sleep(LATE_ANSWER)
            failure = None
        if failure is None and self._compressed(name):
            return
        if failure == "missing":
            self.send_error(404)
        elif failure == "cut":
            # The headers promise the whole file, then the connection ends.
            self.send_response(200)
            self.send_header("Content-Length", "1000000")
            self.end_headers()
            self.wfile.write(b"\0" * 1000)
            self.wfile.flush()
            self.close_connection = True
            self.connection.shutdown(socket.SHUT_RDWR)
        else:
            super().do_GET()

    def _compressed(self, name):
        """Answers with the file gzipped, as a host that compresses by type
        does, where the server compresses its type and the browser takes
        gzip; False where it does not."""
        path = self.translate_path(self.path)
        kind = self.guess_type(path)
        if (kind not in self.server.compress or not os.path.isfile(path)
                or "gzip" not in self.headers.get("Accept-Encoding", "")):
            return False
        with open(path, "rb") as served:
            body = gzip.compress(served.read(), compresslevel=6, mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        self._count(len(body))
        return True

    def copyfile(self, source, outputfile):
        body = source.read()
        outputfile.write(body)
        self._count(len(body))

    def _count(self, length):
        # Each file's bytes counted as they are served.
        name = self.path.split("?")[0].lstrip("/") or "index.html"
        served = self.server.served
        served[name] = served.get(name, 0) + length


class PageServer:
    """A static web server on a loopback address (127.0.0.1 unless told)
    for one folder, on a free port. A test may make files fail to download
    (failing: name to "missing", a 404, or "cut", the connection ended part
    way) or come late ("late": the answer held back LATE_ANSWER seconds,
    as a slow network's), and serve pages of its own (pages: name to HTML). A port given
    serves again where a stopped server served. compress: the types
    (Content-Type) it sends gzipped to a browser that takes gzip, as many
    static hosts do (COMPRESSED_TYPES); by default none, as a plain server
    (python3 -m http.server) sends every file. hanging (set at any time):
    every request taken and never answered, as a network that hangs;
    served: the bytes of each file served so far, by name (as sent)."""

    def __init__(self, folder, host="127.0.0.1", failing=None, pages=None, port=0,
                 compress=(), hanging=False):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.host = host
        self.server = http.server.ThreadingHTTPServer((host, port), handler)
        self.server.failing = dict(failing or {})
        self.server.pages = dict(pages or {})
        self.server.compress = frozenset(compress)
        self.server.hanging = hanging
        self.server.released = threading.Event()
        self.server.served = {}
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    @property
    def failing(self):
        return self.server.failing

    @property
    def served(self):
        return self.server.served

    @property
    def hanging(self):
        return self.server.hanging

    @hanging.setter
    def hanging(self, hanging):
        self.server.hanging = hanging

    @property
    def port(self):
        return self.server.server_address[1]

    def url(self, name):
        return "http://%s:%d/%s" % (self.host, self.port, name)

    def stop(self):
        self.server.released.set()
        self.server.shutdown()
        self.server.server_close()


class BrowserScreen:
    """The keyboard and the canvas of a page, as the X client gives them.
    A session has one from its start; each game launched shows in it."""

    def __init__(self):
        self.game = None
        self.held = set()

    def attach(self, game):
        self.game = game
        self.held = set()

    def key_down(self, name):
        self.game.driver.key_down(name)
        self.held.add(name)

    def key_up(self, name):
        self.held.discard(name)
        try:
            self.game.driver.key_up(name)
        except Exception:  # the browser has gone, and the key with it
            pass

    def click(self, x, y):
        """A click of the main button at a point of the browser's window."""
        self.game.driver.click(x, y)

    def grab(self, x=0, y=0, width=SCREEN_WIDTH, height=SCREEN_HEIGHT):
        data = base64.b64decode(self.game.driver.script(_GRAB, x, y, width, height))
        return Image(width, height, data)

    def close(self):
        pass


class BrowserGame(GameUnderTest):
    """One run of the web build's page (`page`, the index.html of a build)
    in a browser of its own, made by new_driver(scratch_folder), shown on
    `screen`. Options as GameProcess's where they make sense (leave_out),
    and before_page: scripts (JavaScript) run before the page's own;
    failing: files that fail to download (as PageServer's); framed: the
    page in a frame of a game site's page from another origin;
    record_sound: a copy of the sound it hands to Web Audio kept (sound());
    view, touch, safe_area and slowdown: what the page is opened as
    (page_driver.PageOptions), and network, its throttling (Chromium's);
    compress: the types its server sends gzipped (PageServer's).
    new_driver(scratch_folder, options) makes its page driver."""

    start_allowance = START_ALLOWANCE
    exit_allowance = EXIT_ALLOWANCE
    sound_lag = 0.0  # its capture is the buffers as the game makes them
    poll_gap = 0.01
    collects_output = True  # the log is read from the console

    def __init__(self, page, screen, new_driver, leave_out=(), before_page=(), failing=None,
                 framed=False, record_sound=True, view=None, touch=False, safe_area=None,
                 slowdown=None, network=None, compress=()):
        super().__init__()
        self.compress = compress
        self.record_sound = record_sound
        self.failing = failing
        self.framed = framed
        self.site = None
        self.page = os.path.abspath(page)
        self.screen = screen
        self.before_page = [_CONSOLE_HOOK] + list(before_page)
        if leave_out:
            self.before_page.append(_leave_out(list(leave_out)))
        if record_sound:
            self.before_page.append("window.__kestrelleRecordSound = true;")
        self.before_page.append(_PAGE_HOOKS)
        self.kept_sound = None
        self.scratch = scratch_folder("page-")
        self.driver = new_driver(self.scratch, PageOptions(
            view=view, touch=touch, safe_area=safe_area, slowdown=slowdown,
            network=network))
        self.server = None
        self.open = False
        self.unresponsive = False
        self.second_tab = False
        self.kept = {"out": [], "err": []}
        atexit.register(self.remove)

    def start(self):
        folder = os.path.dirname(self.page)
        if self.framed:
            # The site on 127.0.0.1, the game from 127.0.0.2.
            self.server = PageServer(folder, host="127.0.0.2", failing=self.failing)
            self.site = PageServer(folder, pages={_SITE: _SITE_PAGE % self.server.url(
                os.path.basename(self.page))})
            address = self.site.url(_SITE)
        else:
            self.server = PageServer(folder, failing=self.failing, compress=self.compress)
            address = self.server.url(os.path.basename(self.page))
        self.started_at = time.monotonic()
        self.open = True
        self.screen.attach(self)
        self.driver.open(address, self.before_page)
        if self.framed:
            # The harness's scripts run in the game's frame.
            self.driver.scripts_in_frame(SITE_FRAME)
        return self

    def finger_down(self, name, x, y):
        """A finger named `name` lands at a point of the page (CSS
        pixels), on a page opened with touch."""
        self.driver.finger_down(name, x, y)

    def finger_move(self, name, x, y):
        self.driver.finger_move(name, x, y)

    def finger_up(self, name):
        self.driver.finger_up(name)

    def set_view(self, view, safe_area=None):
        """The page's (width, height, pixel_ratio) changed while it runs
        (and a phone's safe area), as when its window is resized or its
        phone turned."""
        self.driver.set_view(view, safe_area)

    def crash_gpu_process(self):
        """The browser's GPU process ended, as a phone's low memory ends it:
        the canvases it held are lost, then given back empty."""
        self.driver.crash_gpu_process()

    def installability_errors(self):
        """Why the browser would not install the page as an app: empty when
        it would; NotImplementedError where the engine does not tell."""
        return self.driver.installability_errors()

    def stop_serving(self):
        """The page's server stopped, as a network gone; serve_again()
        serves the page's folder, as it is then, where it served."""
        self.served_at = self.server.port
        self.server.stop()

    def serve_again(self):
        self.server = PageServer(os.path.dirname(self.page), failing=self.failing,
                                 port=self.served_at, compress=self.compress)

    def fingers_at_once(self):
        """How many fingers the browser's touch input has down at once."""
        return self.driver.fingers_at_once

    def screenshot(self, path):
        """The page as the browser shows it, the page's controls and all,
        into a PNG file."""
        with open(path, "wb") as picture:
            picture.write(self.driver.screenshot())

    def site_script(self, source, *arguments):
        """Runs JavaScript in the game site's page around the game's frame."""
        self.driver.scripts_in_frame(None)
        try:
            return self.driver.script(source, *arguments)
        finally:
            self.driver.scripts_in_frame(SITE_FRAME)

    def _script(self, source, *arguments):
        if not self.open or self.unresponsive:
            return None
        try:
            return self.driver.script(source, *arguments)
        except CommandTimeout:  # its page hangs
            self.unresponsive = True
            return None
        except Exception:  # the browser has gone
            return None

    def script(self, source, *arguments):
        """Runs JavaScript in the page; its value, or None if the browser
        has gone."""
        return self._script(source, *arguments)

    def poll(self):
        if self.exit_status is None:
            status = self._script("return document.body ? document.body.dataset.exitStatus : null")
            if status is not None:
                self._ended_with(int(status))
        return self.exit_status

    def running(self):
        return self.open and self.poll() is None

    def _lines(self, kind):
        lines = self._script("return window.__kestrelle ? window.__kestrelle.%s : []" % kind)
        if lines is not None:
            self.kept[kind] = lines
        return list(self.kept[kind])

    def stdout_lines(self):
        return self._lines("out")

    def stdout_arrivals(self):
        to_monotonic = self.page_time()
        times = self._script("return window.__kestrelle ? window.__kestrelle.out_at : []") or []
        return [(to_monotonic(moment), text) for moment, text in zip(times, self.stdout_lines())]

    def first_lit_at(self):
        """The moment the page put its first frame that is not all black on
        the canvas: the page is watched only from when it has loaded, by
        which time that frame may have come."""
        moment = self._script("return window.__kestrelle ? window.__kestrelle.first_lit : null")
        return None if moment is None else self.page_time()(moment)

    def first_lit_from_navigation(self):
        """As first_lit_at(), by the page's own clock: seconds from the
        navigation to the page; None before that frame."""
        return self._script("return window.__kestrelle ? window.__kestrelle.first_lit : null")

    def bytes_over_wire(self, page_seconds):
        """The bytes the page had over the wire by that moment of its clock
        (seconds from its navigation), headers and all, as its resource
        timing tells (a file still coming counted by the share of its time
        gone)."""
        return self._script(_WIRE_BYTES, page_seconds * 1000)

    def sound(self):
        """What the game handed to Web Audio since its sound started, each
        buffer at the moment it was handed over; None while there was none.
        Kept as the browser closes."""
        if self.open:
            self.kept_sound = self._read_sound() or self.kept_sound
        return self.kept_sound

    def sound_running(self):
        return self.sound_state() == "running"

    def sound_state(self):
        """Its audio context's state ("running", "suspended", ...), or None
        while it has none."""
        return self._script("var sound = Module.page.sound;"
                            "return sound && sound.context ? sound.context.state : null;")

    def loud_buffers(self):
        """How many of the buffers the game has handed to Web Audio since
        the page opened are not silent (None without the harness's tap):
        cheap to ask again and again, where sound() reads them all."""
        return self._script("var tap = Module.page.sound_tap;"
                            "return tap && tap.harness ? tap.loud : null;")

    def fail_sound(self):
        """A browser without Web Audio."""
        self.before_page.append(_NO_WEB_AUDIO)
        return "This browser has no Web Audio"

    def sound_opened(self):
        return self._script("return typeof Module.page.sound !== 'undefined'")

    def steps(self):
        """The game's logic steps since the page opened, by the page's own
        count; in a script, window.__kestrelle.steps."""
        return self._script("return window.__kestrelle ? window.__kestrelle.steps : null")

    def _read_sound(self):
        tapped = self._script(_READ_SOUND_TAP)
        if not tapped or not tapped[0]:
            return None
        to_monotonic = self.page_time()
        listed, data = tapped
        samples = array.array("h")
        samples.frombytes(base64.b64decode(data))
        if sys.byteorder != "little":
            samples.byteswap()
        buffers = []
        first = 0
        for moment, frames, rate in listed:
            if rate != sound.CAPTURE_RATE:
                raise AssertionError("the mixer runs at %r Hz, not %d" % (rate, sound.CAPTURE_RATE))
            buffers.append((to_monotonic(moment), samples[2 * first:2 * (first + frames)]))
            first += frames
        return sound.Capture.from_buffers(buffers)

    def stderr_lines(self):
        return self._lines("err")

    def shown(self, region=None):
        """The page as the browser shows it (not the canvas's own pixels),
        in device pixels: an Image of that rectangle of it (x, y, width,
        height; None for all of it), decoded by the page's own browser."""
        png = self.driver.screenshot()
        width, height, data = self.driver.script(_DECODE_PNG, base64.b64encode(png).decode(),
                                                 list(region) if region else None)
        return Image(width, height, base64.b64decode(data))

    def page_shows(self, element_id):
        """Whether the page's element of that id is shown."""
        return bool(self._script(
            "var e = document.getElementById(arguments[0]); return !!e && !e.hidden;",
            element_id))

    def read_message(self, seconds):
        """The text of the message the game shows in the page within
        `seconds`, after pressing its OK; None when none came."""
        deadline = time.monotonic() + seconds
        while True:
            text = self._script(_MESSAGE)
            if text is not None:
                self._script(_PRESS_OK)
                return text
            if time.monotonic() > deadline or self.poll() is not None:
                return None
            time.sleep(0.05)

    def prepare_hiding(self):
        """Opens the tab that hide_page() brings to the front, and comes back
        to the game's: a new tab takes a while to open, and switching
        between two is quick."""
        if not self.second_tab:
            self.driver.open_second_tab()
            self.second_tab = True

    def hide_page(self):
        """The other tab comes to the front, as when the player switches
        tabs: the game's page is hidden."""
        self.prepare_hiding()
        self.driver.to_second_tab()

    def show_page(self):
        """The game's tab comes to the front again."""
        self.driver.to_page_tab()

    def page_time(self):
        """The page's clock (performance.now(), in seconds) as the monotonic
        clock of this process reads it: a function from page times to
        time.monotonic() times, within a few milliseconds."""
        before = time.monotonic()
        page_now = self._script("return performance.now()") / 1000.0
        after = time.monotonic()
        offset = (before + after) / 2 - page_now
        return lambda moment: moment + offset

    def stop(self):
        """Collects the last of the log and the status, and closes the
        browser and the page server."""
        if self.open:
            self._lines("out")
            self._lines("err")
            self.poll()
            if self.record_sound:
                self.sound()
            try:
                self.driver.close()
            finally:
                self.open = False
        for server in (self.server, self.site):
            if server is not None:
                server.stop()
        self.server = None
        self.site = None

    def remove(self):
        self.stop()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def left_behind(self):
        """The browser's processes (the browser, its driver and whatever its
        engine started beside them) that still run a while after the browser
        was closed, which a game that has ended does now. While the game
        runs: its browser's processes."""
        if self.running():
            return sorted(self.driver.processes())
        self.stop()
        deadline = time.monotonic() + WIND_DOWN
        while True:
            left = self.driver.processes()
            if not left or time.monotonic() > deadline:
                return sorted(left)
            time.sleep(0.1)


# -- the web's backend (backends.py) ------------------------------------------


def page_driver_module():
    """The page driver of the browser engine (KESTRELLE_BROWSER): the module
    browser_ENGINE.py, imported by name, so that an engine is one module;
    one that sets NEEDS_DISPLAY = True gets the harness's X server to run on."""
    engine = setting("KESTRELLE_BROWSER")
    try:
        return importlib.import_module("harness.browser_" + engine)
    except ModuleNotFoundError as missing:
        raise ValueError("no page driver for the browser engine %r (platforms/web/harness/browser_%s.py)"
                         % (engine, engine)) from missing


def needs_x_server():
    return getattr(page_driver_module(), "NEEDS_DISPLAY", False)


def open_screen(display):
    return BrowserScreen()


def new_game(screen, display, options):
    page = (options.pop("command", None) or [setting("KESTRELLE_GAME")])[0]
    module = page_driver_module()

    def new_driver(scratch, page_options):
        return module.PageDriver(scratch, display, page_options)

    return BrowserGame(page, screen, new_driver, **options)
