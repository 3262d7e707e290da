"""The page in WebKitGTK: its MiniBrowser, in automation mode, driven by
WebKitWebDriver through Selenium, in a window on the harness's X server.

WebDriver classic has no command for scripts before a page's own: the page
comes through a PageInjector, which puts them at the top of its HTML.
Keys go in as WebDriver actions, which the browser takes as the player's.
WebKit plays sound through GStreamer, which needs no sound server: with
one (a PulseAudio null sink) its audio clock stands still for a second
after it starts, and the sound queued then is late.

A page opened with touch gets WebDriver's touch actions, one input
source a finger; WebKitGTK takes them as a mouse's (pointerType "mouse",
one pointer at a time), and sees a coarse pointer only where GTK has a
touch screen, which an X server without one (Xvfb) has not: the page is
told its pointer is coarse by a script before its own (_COARSE_POINTER).

The driver, the browser and its processes carry the driver's mark
(page_driver.py) in their environment, by which processes() finds them and
close() ends what is left.
"""
import glob
import os
import socket
import subprocess
import threading
import time

from . import keys, processes
from .page_driver import (CLOSE_LIMIT, COMMAND_LIMIT, PAGE_LOAD_LIMIT, UNSEEN_KEY_UPS,
                          SeleniumPageDriver, let_go_unseen, selenium_timeouts)
from .page_injector import PageInjector

# MiniBrowser opens a window: the harness gives it its X server.
NEEDS_DISPLAY = True
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
# MiniBrowser comes with the WebKitGTK library (libwebkit2gtk-4.1-0 on
# Debian 12 and 13), in the library's own folder.
MINIBROWSER_PATTERNS = ("/usr/lib/*/webkit2gtk-4.1/MiniBrowser",
                        "/usr/lib/*/webkitgtk-6.0/MiniBrowser")
DRIVER_START_LIMIT = 10


# Before the page's own scripts, on a page opened with touch: the media
# queries of the pointer answer as a touch screen's.
_COARSE_POINTER = """
(function () {
  var given = window.matchMedia.bind(window);
  window.matchMedia = function (query) {
    return given(String(query).replace(/coarse|fine/g, function (word) {
      return word == 'coarse' ? 'fine' : 'coarse';
    }));
  };
})();
"""


class WebKitError(RuntimeError):
    pass


def minibrowser():
    for pattern in MINIBROWSER_PATTERNS:
        found = sorted(glob.glob(pattern))
        if found:
            return found[0]
    raise WebKitError("no MiniBrowser (Debian's libwebkit2gtk-4.1-0 has it)")


def _free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


def _wait_for_port(port, process, limit):
    deadline = time.monotonic() + limit
    while True:
        try:
            with socket.create_connection(("127.0.0.1", port), timeout=0.5):
                return
        except OSError:
            if process.poll() is not None or time.monotonic() > deadline:
                raise WebKitError("WebKitWebDriver did not start")
            time.sleep(0.02)


class PageDriver(SeleniumPageDriver):
    # Its touch input is a mouse's (see above).
    fingers_at_once = 1

    def __init__(self, scratch_folder, display, options=None):
        super().__init__(scratch_folder, display, options)
        if display is None:
            raise WebKitError("WebKitGTK needs an X display")
        self.service = None
        self.driver = None
        self.injector = None
        self.page_window = None
        self.view = None
        self.held = set()

    def open(self, url, before_page_scripts):
        # Imported here: only the web suites need Selenium.
        from selenium import webdriver
        from selenium.webdriver.remote.remote_connection import RemoteConnection
        from selenium.webdriver.webkitgtk.options import Options

        os.makedirs(self.folder, exist_ok=True)
        environment = self.marked(dict(os.environ, DISPLAY=self.display, HOME=self.folder))
        view = self.options.view
        if view is not None:
            # GTK scales a window by a whole number only, from its
            # environment: the page's pixel ratio is that.
            if view[2] != int(view[2]):
                self.cannot("take a pixel ratio of %r, only a whole one" % view[2])
            environment["GDK_SCALE"] = str(int(view[2]))
        port = _free_port()
        with open(os.path.join(self.folder, "webkit_driver.log"), "w") as log:
            self.service = processes.start([WEBKIT_DRIVER, "--port=%d" % port],
                                           stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                           env=environment)
        _wait_for_port(port, self.service, DRIVER_START_LIMIT)
        self.timeouts = selenium_timeouts()
        RemoteConnection.set_timeout(COMMAND_LIMIT)
        options = Options()
        options.binary_location = minibrowser()
        options.add_argument("--automation")
        self.driver = webdriver.Remote(command_executor="http://127.0.0.1:%d" % port,
                                       options=options)
        self.driver.set_page_load_timeout(PAGE_LOAD_LIMIT)
        self.view = self.options.view
        self.to_page_tab()
        self.page_window = self.driver.current_window_handle
        scripts = [UNSEEN_KEY_UPS] + ([_COARSE_POINTER] if self.options.touch else [])
        self.injector = PageInjector(url, scripts + list(before_page_scripts))
        self.command(self.driver.get, self.injector.url())

    def _key(self, kind, name):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder

        actions = ActionBuilder(self.driver)
        getattr(actions.key_action, kind)(keys.key(name).webdriver)
        self.command(actions.perform)

    def click(self, x, y):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder

        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y).click()
        self.command(actions.perform)

    def _finger(self, name, steps):
        from selenium.webdriver.common.actions import interaction
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.pointer_input import PointerInput

        actions = ActionBuilder(self.driver,
                                mouse=PointerInput(interaction.POINTER_TOUCH, "finger " + name))
        steps(actions.pointer_action)
        self.command(actions.perform)

    # A finger of the touch screen (a page opened with touch).
    def finger_down(self, name, x, y):
        self._finger(name, lambda finger: finger.move_to_location(round(x), round(y))
                     .pointer_down())

    def finger_move(self, name, x, y):
        self._finger(name, lambda finger: finger.move_to_location(round(x), round(y)))

    def finger_up(self, name):
        self._finger(name, lambda finger: finger.pointer_up())

    def key_down(self, name):
        self._key("key_down", name)
        self.held.add(name)

    def key_up(self, name):
        self.held.discard(name)
        self._key("key_up", name)

    # WebKitWebDriver's Switch To Window leaves the tab in front as it
    # was, so the game's page never hides behind the second tab: its
    # window is minimized instead, which hides the page as a tab in front
    # would, and restored to show it again. The second tab is opened all
    # the same, as in the other engines.
    def open_second_tab(self):
        self.driver.switch_to.new_window("tab")
        self.driver.switch_to.window(self.page_window)

    def to_second_tab(self):
        self.driver.minimize_window()
        let_go_unseen(self, self.held)

    def to_page_tab(self):
        if self.view is None:
            self.command(self.driver.set_window_rect, 0, 0, *self.options.window)
            return
        # The window as large as the page wants, past its own frame (its
        # size less the page's, which the two give together).
        width, height = self.view[:2]
        frame = self.command(self.driver.execute_script,
                             "return [outerWidth - innerWidth, outerHeight - innerHeight]")
        self.command(self.driver.set_window_rect, 0, 0, width + frame[0], height + frame[1])

    def set_view(self, view, safe_area=None):
        if safe_area is not None:
            self.cannot("emulate a phone's safe area")
        # GTK's scale comes from the environment the browser starts in.
        if self.view is None or view[2] != self.view[2]:
            self.cannot("change the pixel ratio it opened the page with")
        self.view = view
        self.to_page_tab()

    def close(self):
        if self.driver is not None:
            # A browser that does not answer in time is ended below.
            quitting = threading.Thread(target=self._quit, args=(self.driver,), daemon=True)
            quitting.start()
            quitting.join(CLOSE_LIMIT)
            self.driver = None
        if self.service is not None:
            processes.stop_group(self.service)
            self.service = None
        if self.injector is not None:
            self.injector.stop()
            self.injector = None
        processes.kill(self.processes())

    @staticmethod
    def _quit(driver):
        try:
            driver.quit()
        except Exception:  # the browser has gone, or does not answer
            pass
