"""The web build in a real browser: headless Chromium driven through
Selenium and chromium-driver, the page served from a local web server on
127.0.0.1 (in this process, on a free port).

A BrowserGame stands where a GameProcess stands for the Linux and Windows
games: it runs (with data files left out, as GameProcess's leave_out), logs (the browser's console: the page sends the game's
standard output to console.log and its errors to console.error), and ends
with a status (which the page records on the end page). Its screen
(BrowserScreen) stands where the X client stands: keys go down and up as
separate events, as a player's do, and a grab reads the pixels of the
game's canvas, in the X client's layout (B, G, R, 0).

Chromium runs with --no-sandbox (the tests may run as root) and only ever
under the test's time limit: stop() ends it, and so does the end of the
test process.
"""
import atexit
import base64
import functools
import http.server
import json
import os
import socket
import threading
import time

from . import processes
from .xserver import SCREEN_HEIGHT, SCREEN_WIDTH, Image

# The first frame in a browser comes later than in a native game: the page
# downloads the game and its data and compiles the code first.
START_ALLOWANCE = 10.0
EXIT_ALLOWANCE = 2.0
# The longest a command to the browser may take (a page load, a grab on a
# busy machine) before it fails.
COMMAND_LIMIT = 45

CHROMIUM = "/usr/bin/chromium"
# The environment variable that marks a game's browser and driver.
_MARK = "KESTRELLE_BROWSER"
CHROMIUM_DRIVER = "/usr/bin/chromedriver"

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

# The harness's key names, as the browser names the physical keys:
# (KeyboardEvent.code, KeyboardEvent.key, Windows virtual key code).
_KEYS = {
    "space": ("Space", " ", 32),
    "escape": ("Escape", "Escape", 27),
    "return": ("Enter", "Enter", 13),
    "up": ("ArrowUp", "ArrowUp", 38),
    "down": ("ArrowDown", "ArrowDown", 40),
    "left": ("ArrowLeft", "ArrowLeft", 37),
    "right": ("ArrowRight", "ArrowRight", 39),
    "alt": ("AltLeft", "Alt", 18),
    "shift": ("ShiftLeft", "Shift", 16),
    "f4": ("F4", "F4", 115),
}


# A game site's page, taller than the window, with the game in a frame
# (the site's page is served by name; the frame's address goes in).
_SITE = "site.html"
_SITE_PAGE = """<!doctype html>
<html><head><meta charset="utf-8"><title>A game site</title></head>
<body style="margin:0; height:4000px; background:#eef">
<p style="margin:8px">The games of a site, one in a frame.</p>
<iframe id="game" src="%s" style="position:absolute; left:100px; top:60px; border:0"
  width="800" height="600" allow="fullscreen; autoplay"></iframe>
</body></html>
"""


def is_web_page(path):
    return path.endswith(".html")


def _browser_key(name):
    if name in _KEYS:
        return _KEYS[name]
    if len(name) == 1 and name.isalnum():
        code = ("Key" if name.isalpha() else "Digit") + name.upper()
        return code, name, ord(name.upper())
    raise ValueError("no browser key for %r" % name)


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
        self.driver = None
        self.held = set()

    def attach(self, driver):
        self.driver = driver
        self.held = set()

    def _key(self, kind, name):
        code, key, virtual = _browser_key(name)
        event = {"type": kind, "code": code, "key": key, "windowsVirtualKeyCode": virtual,
                 "nativeVirtualKeyCode": virtual}
        # Keys that type, Enter among them (which presses a focused button).
        if kind == "keyDown" and (len(key) == 1 or key == "Enter"):
            event["text"] = "\r" if key == "Enter" else key
        self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", event)

    def key_down(self, name):
        self._key("keyDown", name)
        self.held.add(name)

    def key_up(self, name):
        self.held.discard(name)
        try:
            self._key("keyUp", name)
        except Exception:  # the browser has gone, and the key with it
            pass

    def click(self, x, y):
        """A click of the main button at a point of the browser's window."""
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "buttons": 1,
                "clickCount": 1})

    def grab(self, x=0, y=0, width=SCREEN_WIDTH, height=SCREEN_HEIGHT):
        data = base64.b64decode(self.driver.execute_script(_GRAB, x, y, width, height))
        return Image(width, height, data)

    def close(self):
        pass


class _PagePoll:
    """What the harness asks of a game's process: its status, or None while
    it runs."""

    def __init__(self, game):
        self.game = game

    def poll(self):
        return self.game._exit_status()


class BrowserGame:
    """One run of the web build's page (index.html in `folder`) in its own
    headless Chromium. Options as GameProcess's where they make sense."""

    def __init__(self, page, **options):
        self.page = os.path.abspath(page)
        self.options = options
        self.server = None
        self.site = None
        self.driver = None
        self.process = _PagePoll(self)
        self.out = self  # the log is read from the console: always collected
        self.err = self
        self.exit_status = None
        self.started_at = None
        self.exited_at = None
        self.running_at = None
        self.game_window = None
        self.other_window = None
        self.unresponsive = False
        self.mark = "%d.%d" % (os.getpid(), id(self))
        self.start_allowance = START_ALLOWANCE
        self.exit_allowance = EXIT_ALLOWANCE
        atexit.register(self.remove)

    def start(self):
        # Imported here: only the web suites need Selenium.
        from selenium import webdriver
        from selenium.webdriver.chrome.options import Options
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.remote.remote_connection import RemoteConnection

        # A page whose program never hands the browser its turn answers no
        # command: each one fails after this long, not at the test's time
        # limit. (Set before the driver is made, which reads it.)
        RemoteConnection.set_timeout(COMMAND_LIMIT)
        folder = os.path.dirname(self.page)
        failing = self.options.get("failing")
        if self.options.get("framed"):
            # A game site's page on 127.0.0.1 with the game in a frame
            # from another origin, 127.0.0.2.
            self.server = PageServer(folder, host="127.0.0.2", failing=failing)
            self.site = PageServer(folder, pages={_SITE: _SITE_PAGE % self.server.url(
                os.path.basename(self.page))})
            address = self.site.url(_SITE)
        else:
            self.server = PageServer(folder, failing=failing)
            address = self.server.url(os.path.basename(self.page))
        options = Options()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--window-size=%d,%d" % (SCREEN_WIDTH, SCREEN_HEIGHT),
                         "--disable-background-timer-throttling"):
            options.add_argument(argument)
        # The driver and the browser carry a mark of this game in their
        # environment, by which stop() finds them when the page hangs.
        marked = dict(os.environ)
        marked[_MARK] = self.mark
        self.driver = webdriver.Chrome(service=Service(CHROMIUM_DRIVER, env=marked),
                                       options=options)
        self.driver.set_script_timeout(10)
        self.driver.set_page_load_timeout(COMMAND_LIMIT - 10)
        self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                    {"source": _CONSOLE_HOOK})
        # Scripts of a test or a benchmark, run before the page's own.
        for source in self.options.get("before_page", ()):
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
        leave_out = list(self.options.get("leave_out", ()))
        if leave_out:
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                        {"source": _leave_out(leave_out)})
        # A test that hides the page (hiding=True) gets its second tab
        # before the page loads, so that hiding it is quick.
        if self.options.get("hiding"):
            self.prepare_hiding()
        self.started_at = time.monotonic()
        self.driver.get(address)
        if self.site is not None:
            # The game's frame is where the harness's scripts run.
            self.driver.switch_to.frame(self.driver.find_element("id", "game"))
        return self

    def site_script(self, source, *arguments):
        """Runs JavaScript in the game site's page around the game's frame."""
        self.driver.switch_to.default_content()
        try:
            return self.driver.execute_script(source, *arguments)
        finally:
            self.driver.switch_to.frame(self.driver.find_element("id", "game"))

    def _script(self, source, *arguments):
        if self.unresponsive:
            return None
        try:
            return self.driver.execute_script(source, *arguments)
        except Exception as error:  # the browser has gone, or its page hangs
            if "timeout" in type(error).__name__.lower():
                self.unresponsive = True
            return None

    def _exit_status(self):
        if self.exit_status is None and self.driver is not None:
            status = self._script(
                "return document.body ? document.body.dataset.exitStatus : null")
            if status is not None:
                self.exit_status = int(status)
                self.exited_at = time.monotonic()
        return self.exit_status

    def running(self):
        return self.driver is not None and self._exit_status() is None

    def wait_exit(self, timeout):
        deadline = time.monotonic() + timeout
        while self._exit_status() is None:
            if self.driver is None or time.monotonic() > deadline:
                return None
            time.sleep(0.02)
        return self.exit_status

    def watch_exit(self, timeout, poll=0.01):
        deadline = time.monotonic() + timeout
        self.running_at = time.monotonic()
        while time.monotonic() < deadline:
            looked_at = time.monotonic()
            if self._exit_status() is not None:
                return self.exit_status
            self.running_at = looked_at
            time.sleep(poll)
        return None

    def exit_within(self, timeout):
        status = self.wait_exit(timeout)
        if status is None:
            self.stop()
            return "timeout"
        return status

    def _lines(self, kind):
        if self.driver is None:
            return list(getattr(self, "_kept_" + kind, []))
        lines = self._script("return window.__kestrelle ? window.__kestrelle.%s : []" % kind)
        if lines is not None:
            setattr(self, "_kept_" + kind, lines)
        return list(getattr(self, "_kept_" + kind, []))

    def stdout_lines(self):
        return self._lines("out")

    def stderr_lines(self):
        return self._lines("err")

    # As _LineReader's, for the harness's waits on the log.
    def texts(self):
        return self.stdout_lines()

    def wait_for(self, count, timeout):
        """Whether the log has `count` lines within `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while len(self.stdout_lines()) < count:
            if time.monotonic() > deadline:
                return False
            time.sleep(0.02)
        return True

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
            if time.monotonic() > deadline or self._exit_status() is not None:
                return None
            time.sleep(0.05)

    def script(self, source, *arguments):
        """Runs JavaScript in the page; its value, or None if the browser has gone."""
        return self._script(source, *arguments)

    def prepare_hiding(self):
        """Opens the tab that hide_page() brings to the front, and comes back
        to the game's: a new tab takes a while to open, and switching
        between two is quick."""
        self.game_window = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        self.other_window = self.driver.current_window_handle
        self.show_page()

    def hide_page(self):
        """The other tab comes to the front, as when the player switches
        tabs: the game's page is hidden."""
        if self.other_window is None:
            self.prepare_hiding()
        self.driver.switch_to.window(self.other_window)

    def show_page(self):
        """The game's tab comes to the front again."""
        self.driver.switch_to.window(self.game_window)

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
        if self.driver is not None:
            self._lines("out")
            self._lines("err")
            self._exit_status()
            try:
                if self.unresponsive:
                    # Its page answers nothing: end the browser and its
                    # driver without asking the page.
                    processes.kill(pid for pid, _ in
                                   processes.live_processes("%s=%s" % (_MARK, self.mark)))
                    try:
                        self.driver.service.stop()
                    except OSError:  # the driver has gone already
                        pass
                else:
                    self.driver.quit()
            finally:
                self.driver = None
        for server in (self.server, self.site):
            if server is not None:
                server.stop()
        self.server = None
        self.site = None

    def remove(self):
        self.stop()

    def left_behind(self):
        return []

    def keep(self, folder, name):
        target = os.path.join(folder, name)
        os.makedirs(target, exist_ok=True)
        with open(os.path.join(target, "stdout.txt"), "w") as out:
            out.write("\n".join(self.stdout_lines()) + "\n")
        with open(os.path.join(target, "stderr.txt"), "w") as err:
            err.write("\n".join(self.stderr_lines()) + "\n")
