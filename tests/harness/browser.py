"""The web build in a real browser, the same whatever the engine: the page
served from a local web server on 127.0.0.1 (in this process, on a free
port), its log, exit status and screen read through scripts run in the
page. The browser itself is a page driver, one module per engine
(browser_chromium.py, ...), which backends.py picks.

A BrowserGame is a GameUnderTest (game_under_test.py): it runs (with data
files left out, as GameProcess's leave_out), logs (the browser's console:
the page sends the game's standard output to console.log and its errors to
console.error), and ends with a status (which the page records on the end
page). Its screen (BrowserScreen) stands where the X client stands: keys go
down and up as separate events, as a player's do, and a grab reads the
pixels of the game's canvas, in the X client's layout (B, G, R, 0).

A page driver has: open(url, before_page_scripts, view=None,
slowdown=None) (view: the page's (width, height, pixel_ratio), its size in
CSS pixels and the device pixels to one; slowdown: the browser's own CPU
slowdown, where the engine has one), set_view(view) (the open page's
view changed, as a window resized or moved to another screen; an engine
that takes the pixel ratio only as it opens a page has
pixel_ratio_at_open_only = True), screenshot()
(the page as shown, a PNG of its device pixels), script(source,
*arguments), key_down(name), key_up(name) (names as browser_key takes
them), click(x, y) (the main button at a point of the window),
scripts_in_frame(frame_id) (the frame of that id in the page, or the page
itself for None, where scripts run from then on), open_second_tab(),
to_second_tab(), to_page_tab(), close(), processes() (the processes it
started that still run) and name; it is made
as PageDriver(scratch_folder, display). Every command fails after 45 s; a
page that hangs fails its test instead of waiting for CTest's limit.
"""
import atexit
import base64
import functools
import http.server
import json
import os
import shutil
import socket
import tempfile
import threading
import time

from .game_under_test import GameUnderTest
from .image import Image
from .layout import SCREEN_HEIGHT, SCREEN_WIDTH

# The first frame in a browser comes later than in a native game: the page
# downloads the game and its data and compiles the code first.
START_ALLOWANCE = 10.0
EXIT_ALLOWANCE = 2.0
# How long a closed browser's processes may take to end.
WIND_DOWN = 5.0

# The page's own properties that the harness reads and hooks are the web
# platform's page contract, written once in its header (alweb.h).



# Before the page's own script: the console's lines kept with their kind.
_CONSOLE_HOOK = """
window.__kestrelle = { out: [], err: [] };
(function () {
  function keep(list, original) {
    return function () {
      list.push(Array.prototype.map.call(arguments, String).join(' '));
      return original.apply(console, arguments);
    };
  }
  console.log = keep(window.__kestrelle.out, console.log);
  console.info = keep(window.__kestrelle.out, console.info);
  console.error = keep(window.__kestrelle.err, console.error);
  console.warn = keep(window.__kestrelle.err, console.warn);
})();
"""

def when_module_set(body):
    """A script for before the page's own: `body` (JavaScript) runs once,
    with the page's Module object as `value`, as the page sets it, before
    the program starts. One such script a page."""
    return """
(function () {
  var module;
  Object.defineProperty(window, 'Module', { configurable: true,
    get: function () { return module; },
    set: function (value) {
      module = value;
      if (!value || value.__hooked) return;
      value.__hooked = true;
      %s
    } });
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


# The in-page message's text, or null while none shows.
_MESSAGE = """
var box = document.querySelector('.allegro-message pre');
return box ? box.textContent : null;
"""

_PRESS_OK = "document.querySelector('.allegro-message button').click();"

# The canvas's pixels in a rectangle, as B, G, R, 0 in base64 (black once
# the game has left its screen).
_GRAB = """
var x = arguments[0], y = arguments[1], w = arguments[2], h = arguments[3];
var context = window.Module && Module.page.screen;
var out = new Uint8Array(w * h * 4);
if (context) {
  var rgba = context.getImageData(x, y, w, h).data;
  for (var i = 0; i < out.length; i += 4) {
    out[i] = rgba[i + 2]; out[i + 1] = rgba[i + 1]; out[i + 2] = rgba[i];
  }
}
var text = '';
for (var i = 0; i < out.length; i += 0x8000)
  text += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
return btoa(text);
"""

# A PNG (base64) decoded into the pixels of a rectangle of it (x, y, width,
# height; null for all of it) as B, G, R, 0 in base64, with its size; the
# browser's own decoder, with no colour management.
_DECODE_PNG = """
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
    var rgba = context.getImageData(x, y, w, h).data;
    var out = new Uint8Array(rgba.length);
    for (var i = 0; i < out.length; i += 4) {
      out[i] = rgba[i + 2]; out[i + 1] = rgba[i + 1]; out[i + 2] = rgba[i];
    }
    var text = '';
    for (var i = 0; i < out.length; i += 0x8000)
      text += String.fromCharCode.apply(null, out.subarray(i, i + 0x8000));
    return [w, h, btoa(text)];
  });
"""

# The harness's key names (as xserver.py spells them; X's own names, such
# as "Up", "Return" or "Alt_L", are taken too), as the browser names the
# physical keys: (KeyboardEvent.code, KeyboardEvent.key, Windows virtual key
# code), for every engine's driver.
_KEYS = {
    "space": ("Space", " ", 32),
    "escape": ("Escape", "Escape", 27),
    "return": ("Enter", "Enter", 13),
    "up": ("ArrowUp", "ArrowUp", 38),
    "down": ("ArrowDown", "ArrowDown", 40),
    "left": ("ArrowLeft", "ArrowLeft", 37),
    "right": ("ArrowRight", "ArrowRight", 39),
    "alt": ("AltLeft", "Alt", 18),
    "f4": ("F4", "F4", 115),
    "shift": ("ShiftLeft", "Shift", 16),
}
_X_NAMES = {"alt_l": "alt", "shift_l": "shift"}


def browser_key(name):
    """(code, key, virtual key code) of a harness key name."""
    name = _X_NAMES.get(name.lower(), name.lower()) if len(name) > 1 else name
    if name in _KEYS:
        return _KEYS[name]
    if len(name) == 1 and name.isalnum():
        code = ("Key" if name.isalpha() else "Digit") + name.upper()
        return code, name.lower(), ord(name.upper())
    raise ValueError("no browser key for %r" % name)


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
        failure = self.server.failing.get(name)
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


class PageServer:
    """A static web server on a loopback address (127.0.0.1 unless told)
    for one folder, on a free port. A test may make files fail to download
    (failing: name to "missing", a 404, or "cut", the connection ended part
    way), and serve pages of its own (pages: name to HTML)."""

    def __init__(self, folder, host="127.0.0.1", failing=None, pages=None):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.host = host
        self.server = http.server.ThreadingHTTPServer((host, 0), handler)
        self.server.failing = dict(failing or {})
        self.server.pages = dict(pages or {})
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    @property
    def failing(self):
        return self.server.failing

    def url(self, name):
        return "http://%s:%d/%s" % (self.host, self.server.server_address[1], name)

    def stop(self):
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
    page in a frame of a game site's page from another origin."""

    start_allowance = START_ALLOWANCE
    exit_allowance = EXIT_ALLOWANCE
    poll_gap = 0.01
    collects_output = True  # the log is read from the console

    def __init__(self, page, screen, new_driver, leave_out=(), before_page=(), failing=None,
                 framed=False, view=None, slowdown=None):
        super().__init__()
        self.view = view
        self.slowdown = slowdown
        self.failing = failing
        self.framed = framed
        self.site = None
        self.page = os.path.abspath(page)
        self.screen = screen
        self.before_page = [_CONSOLE_HOOK] + list(before_page)
        if leave_out:
            self.before_page.append(_leave_out(list(leave_out)))
        scratch_root = os.environ.get("KESTRELLE_SCRATCH")
        if scratch_root:
            os.makedirs(scratch_root, exist_ok=True)
        self.scratch = tempfile.mkdtemp(prefix="page-", dir=scratch_root)
        self.driver = new_driver(self.scratch)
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
            self.server = PageServer(folder, failing=self.failing)
            address = self.server.url(os.path.basename(self.page))
        self.started_at = time.monotonic()
        self.open = True
        self.screen.attach(self)
        self.driver.open(address, self.before_page, view=self.view, slowdown=self.slowdown)
        if self.framed:
            # The harness's scripts run in the game's frame.
            self.driver.scripts_in_frame(SITE_FRAME)
        return self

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
        except Exception as error:  # the browser has gone, or its page hangs
            if "timeout" in type(error).__name__.lower():
                self.unresponsive = True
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

    def stderr_lines(self):
        return self._lines("err")

    def set_view(self, view):
        """The page's (width, height, pixel_ratio) changed while it runs, as
        when its window is resized or moved to another screen."""
        self.driver.set_view(view)

    def pixel_ratio_at_open_only(self):
        """Whether the browser takes the page's pixel ratio only as it
        opens it (set_view() then changes its size alone)."""
        return getattr(self.driver, "pixel_ratio_at_open_only", False)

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
