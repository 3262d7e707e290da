"""The page driver for Chromium: headless Chromium driven through Selenium
and chromium-driver, its keys sent as the browser's own input through the
DevTools protocol. A page driver is what BrowserGame asks of a browser
engine (see browser.py); each engine has a module browser_ENGINE.py with a
PageDriver of the same methods.

Chromium runs with --no-sandbox (the tests may run as root), in a profile of
its own in the game's scratch folder, and only ever under the test's time
limit. A page whose program never hands the browser its turn answers no
command: each one fails after COMMAND_LIMIT, and close() then ends the
browser and its driver by a mark in their environment, without asking the
page.
"""
import os

from . import processes
from .browser import browser_key
from .layout import SCREEN_HEIGHT, SCREEN_WIDTH

CHROMIUM = "/usr/bin/chromium"
CHROMIUM_DRIVER = "/usr/bin/chromedriver"
# The longest a command to the browser may take (a grab on a busy machine)
# before it fails, and the longest a page may take to load.
COMMAND_LIMIT = 45
PAGE_LOAD_LIMIT = 35
# The environment variable that marks the driver and the browser of one run.
_MARK = "KESTRELLE_BROWSER_RUN"


class PageDriver:
    name = "chromium"

    def __init__(self, scratch_folder, display):
        # Headless: no use for the display.
        self.profile = os.path.join(scratch_folder, "chromium-profile")
        self.mark = "%d.%d" % (os.getpid(), id(self))
        self.driver = None
        self.hung = False
        self.page_tab = None
        self.second_tab = None

    def open(self, url, before_page_scripts, view=None, slowdown=None):
        # Imported here: only the web suites need Selenium.
        from selenium import webdriver
        from selenium.webdriver.chrome.options import Options
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.remote.remote_connection import RemoteConnection

        # Read when the driver is made.
        RemoteConnection.set_timeout(COMMAND_LIMIT)
        options = Options()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--user-data-dir=" + self.profile,
                         "--window-size=%d,%d" % (SCREEN_WIDTH, SCREEN_HEIGHT),
                         "--disable-background-timer-throttling"):
            options.add_argument(argument)
        marked = dict(os.environ)
        marked[_MARK] = self.mark
        self.driver = webdriver.Chrome(service=Service(CHROMIUM_DRIVER, env=marked),
                                       options=options)
        self.driver.set_script_timeout(10)
        self.driver.set_page_load_timeout(PAGE_LOAD_LIMIT)
        for source in before_page_scripts:
            self._command(self.driver.execute_cdp_cmd, "Page.addScriptToEvaluateOnNewDocument",
                          {"source": source})
        if view is not None:
            self.set_view(view)
        if slowdown is not None:
            # DevTools' CPU throttling: the page's thread that many times slower.
            self._command(self.driver.execute_cdp_cmd, "Emulation.setCPUThrottlingRate",
                          {"rate": slowdown})
        self.page_tab = self.driver.current_window_handle
        self._command(self.driver.get, url)

    def set_view(self, view):
        # The page's size and pixel ratio as a desktop's screen gives them;
        # the window itself stays as it is.
        width, height, pixel_ratio = view
        self._command(self.driver.execute_cdp_cmd, "Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": pixel_ratio, "mobile": False})

    def screenshot(self):
        return self._command(self.driver.get_screenshot_as_png)

    def _command(self, command, *arguments):
        try:
            return command(*arguments)
        except Exception as error:
            if "timeout" in type(error).__name__.lower():
                self.hung = True
            raise

    def script(self, source, *arguments):
        return self._command(self.driver.execute_script, source, *arguments)

    def _key(self, kind, name):
        code, key, virtual = browser_key(name)
        event = {"type": kind, "code": code, "key": key, "windowsVirtualKeyCode": virtual,
                 "nativeVirtualKeyCode": virtual}
        # Keys that type, Enter among them (which presses a focused button).
        if kind == "keyDown" and (len(key) == 1 or key == "Enter"):
            event["text"] = "\r" if key == "Enter" else key
        self._command(self.driver.execute_cdp_cmd, "Input.dispatchKeyEvent", event)

    def key_down(self, name):
        self._key("keyDown", name)

    def key_up(self, name):
        self._key("keyUp", name)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self._command(self.driver.execute_cdp_cmd, "Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "buttons": 1, "clickCount": 1})

    def scripts_in_frame(self, frame_id):
        if frame_id is None:
            self._command(self.driver.switch_to.default_content)
        else:
            self._command(self.driver.switch_to.frame,
                          self.driver.find_element("id", frame_id))

    def open_second_tab(self):
        self._command(self.driver.switch_to.new_window, "tab")
        self.second_tab = self.driver.current_window_handle
        self.to_page_tab()

    def to_second_tab(self):
        self._command(self.driver.switch_to.window, self.second_tab)

    def to_page_tab(self):
        self._command(self.driver.switch_to.window, self.page_tab)

    def close(self):
        if self.driver is None:
            return
        try:
            if self.hung:
                # Its page answers nothing: end the browser and its driver
                # without asking.
                processes.kill(self.processes())
                try:
                    self.driver.service.stop()
                except OSError:  # the driver has gone already
                    pass
            else:
                self.driver.quit()
        finally:
            self.driver = None

    def processes(self):
        return processes.with_variable(_MARK, self.mark)
