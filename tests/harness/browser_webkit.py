"""The page in WebKitGTK: its MiniBrowser, in automation mode, driven by
WebKitWebDriver through Selenium, in a window on the harness's X server.

WebDriver classic has no command for scripts before a page's own: the page
comes through a PageInjector, which puts them at the top of its HTML.
Keys go in as WebDriver actions, which the browser takes as the player's.
WebKit plays sound through GStreamer, which needs no sound server: with
one (a PulseAudio null sink) its audio clock stands still for a second
after it starts, and the sound queued then is late.

The driver, the browser and its processes carry a mark of this driver in their environment, by which processes() finds them
and close() ends what is left.
"""
import glob
import os
import socket
import subprocess
import threading
import time

from . import processes
from .layout import SCREEN_HEIGHT, SCREEN_WIDTH
from .page_injector import PageInjector
from .webdriver_keys import UNSEEN_KEY_UPS, key_value, let_go_unseen

# MiniBrowser opens a window: the harness gives it its X server.
NEEDS_DISPLAY = True
WEBKIT_DRIVER = "/usr/bin/WebKitWebDriver"
# MiniBrowser comes with the WebKitGTK library (libwebkit2gtk-4.1-0 on
# Debian 12 and 13), in the library's own folder.
MINIBROWSER_PATTERNS = ("/usr/lib/*/webkit2gtk-4.1/MiniBrowser",
                        "/usr/lib/*/webkitgtk-6.0/MiniBrowser")
COMMAND_LIMIT = 45
PAGE_LOAD_LIMIT = 35
DRIVER_START_LIMIT = 10
# Closing a browser that still answers is quick.
CLOSE_LIMIT = 10
_MARK = "KESTRELLE_BROWSER_RUN"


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


class PageDriver:
    name = "webkit"
    # GTK's scale comes from the environment the browser starts in.
    pixel_ratio_at_open_only = True

    def __init__(self, scratch_folder, display):
        if display is None:
            raise WebKitError("WebKitGTK needs an X display")
        self.folder = os.path.abspath(scratch_folder)
        self.display = display
        self.mark = "%d.%d" % (os.getpid(), id(self))
        self.service = None
        self.driver = None
        self.injector = None
        self.page_window = None
        self.view = None
        self.held = set()

    def open(self, url, before_page_scripts, view=None, slowdown=None):
        # Imported here: only the web suites need Selenium.
        from selenium import webdriver
        from selenium.webdriver.remote.remote_connection import RemoteConnection
        from selenium.webdriver.webkitgtk.options import Options

        os.makedirs(self.folder, exist_ok=True)
        if slowdown is not None:
            raise WebKitError("WebKitGTK has no CPU slowdown of its own")
        environment = dict(os.environ, DISPLAY=self.display, HOME=self.folder)
        if view is not None:
            # GTK scales a window by a whole number only, from its
            # environment: the page's pixel ratio is that.
            if view[2] != int(view[2]):
                raise WebKitError("WebKitGTK takes a whole pixel ratio only, not %r" % view[2])
            environment["GDK_SCALE"] = str(int(view[2]))
        environment[_MARK] = self.mark
        port = _free_port()
        with open(os.path.join(self.folder, "webkit_driver.log"), "w") as log:
            self.service = processes.start([WEBKIT_DRIVER, "--port=%d" % port],
                                           stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                           env=environment)
        _wait_for_port(port, self.service, DRIVER_START_LIMIT)
        RemoteConnection.set_timeout(COMMAND_LIMIT)
        options = Options()
        options.binary_location = minibrowser()
        options.add_argument("--automation")
        self.driver = webdriver.Remote(command_executor="http://127.0.0.1:%d" % port,
                                       options=options)
        self.driver.set_page_load_timeout(PAGE_LOAD_LIMIT)
        self.view = view
        self.to_page_tab()
        self.page_window = self.driver.current_window_handle
        self.injector = PageInjector(url, [UNSEEN_KEY_UPS] + list(before_page_scripts))
        self.driver.get(self.injector.url())

    def script(self, source, *arguments):
        return self.driver.execute_script(source, *arguments)

    def _key(self, kind, name):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder

        actions = ActionBuilder(self.driver)
        getattr(actions.key_action, kind)(key_value(name))
        actions.perform()

    def click(self, x, y):
        from selenium.webdriver.common.actions.action_builder import ActionBuilder

        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(x, y).click()
        actions.perform()

    def scripts_in_frame(self, frame_id):
        if frame_id is None:
            self.driver.switch_to.default_content()
        else:
            self.driver.switch_to.frame(self.driver.find_element("id", frame_id))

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
            self.driver.set_window_rect(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT)
            return
        # The window as large as the page wants, past its own frame (its
        # size less the page's, which the two give together).
        width, height = self.view[:2]
        frame = self.driver.execute_script(
            "return [outerWidth - innerWidth, outerHeight - innerHeight]")
        self.driver.set_window_rect(0, 0, width + frame[0], height + frame[1])

    def set_view(self, view):
        if self.view is None or view[2] != self.view[2]:
            raise WebKitError("WebKitGTK keeps the pixel ratio it was opened with")
        self.view = view
        self.to_page_tab()

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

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

    def processes(self):
        return processes.with_variable(_MARK, self.mark)
