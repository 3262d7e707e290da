"""The page driver for Chromium: headless Chromium driven through Selenium
and chromium-driver, its keys, clicks and touches sent as the browser's own
input through the DevTools protocol, which also makes it emulate the
page's view and a phone's touch screen (PageOptions) before the page loads.
A page driver is what BrowserGame asks of a browser engine (page_driver.py); each engine has a
module browser_ENGINE.py with a PageDriver of the same methods.

Chromium runs with --no-sandbox (the tests may run as root), in a profile of
its own in the game's scratch folder, and only ever under the test's time
limit. A page whose program never hands the browser its turn answers no
command: each one fails after COMMAND_LIMIT, and close() then ends the
browser and its driver by their mark, without asking the page.
"""
import os

from . import keys, processes
from .page_driver import COMMAND_LIMIT, PAGE_LOAD_LIMIT, SeleniumPageDriver, selenium_timeouts

CHROMIUM = "/usr/bin/chromium"
CHROMIUM_DRIVER = "/usr/bin/chromedriver"


class PageDriver(SeleniumPageDriver):
    emulates_safe_area = True
    slows_down = True
    throttles_network = True

    def __init__(self, scratch_folder, display, options=None):
        # Headless: no use for the display.
        super().__init__(scratch_folder, display, options)
        self.profile = os.path.join(self.folder, "chromium-profile")
        self.driver = None
        self.page_tab = None
        self.second_tab = None
        # The fingers down on the touch screen: name to touch point.
        self.fingers = {}
        self.next_finger = 1

    def open(self, url, before_page_scripts):
        # Imported here: only the web suites need Selenium.
        from selenium import webdriver
        from selenium.webdriver.chrome.options import Options
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.remote.remote_connection import RemoteConnection

        self.timeouts = selenium_timeouts()
        # Read when the driver is made.
        RemoteConnection.set_timeout(COMMAND_LIMIT)
        options = Options()
        options.binary_location = CHROMIUM
        for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                         "--user-data-dir=" + self.profile,
                         "--window-size=%d,%d" % self.options.window,
                         "--disable-background-timer-throttling"):
            options.add_argument(argument)
        self.driver = webdriver.Chrome(service=Service(CHROMIUM_DRIVER, env=self.marked()),
                                       options=options)
        self.driver.set_script_timeout(10)
        self.driver.set_page_load_timeout(PAGE_LOAD_LIMIT)
        for source in before_page_scripts:
            self._devtools("Page.addScriptToEvaluateOnNewDocument", {"source": source})
        if self.options.view is not None:
            self.set_view(self.options.view, self.options.safe_area)
        if self.options.touch:
            # A finger for a pointer, from DevTools' own touch input.
            self._devtools("Emulation.setTouchEmulationEnabled",
                           {"enabled": True, "maxTouchPoints": self.fingers_at_once})
        if self.options.slowdown is not None:
            # DevTools' CPU throttling: the page's thread that many times slower.
            self._devtools("Emulation.setCPUThrottlingRate", {"rate": self.options.slowdown})
        if self.options.network is not None:
            # DevTools' network throttling: each answer that much later,
            # and at most that many bytes a second, as a phone's network.
            latency, rate = self.options.network
            self._devtools("Network.enable", {})
            self._devtools("Network.emulateNetworkConditions", {
                "offline": False, "latency": latency, "downloadThroughput": rate,
                "uploadThroughput": rate})
        self.page_tab = self.driver.current_window_handle
        self.command(self.driver.get, url)

    def _devtools(self, method, parameters):
        return self.command(self.driver.execute_cdp_cmd, method, parameters)

    def set_view(self, view, safe_area=None):
        # On a page opened with touch, a phone's screen, turned as its
        # sides say it is held.
        width, height, pixel_ratio = view
        upright = height > width
        if safe_area is not None:
            self._devtools("Emulation.setSafeAreaInsetsOverride", {
                "insets": dict(zip(("left", "top", "right", "bottom"), safe_area))})
        self._devtools("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": pixel_ratio,
            "mobile": self.options.touch, "screenOrientation": {
                "type": "portraitPrimary" if upright else "landscapePrimary",
                "angle": 0 if upright else 90}})

    def _key(self, kind, name):
        key = keys.key(name)
        event = {"type": kind, "code": key.code, "key": key.key,
                 "windowsVirtualKeyCode": key.virtual, "nativeVirtualKeyCode": key.virtual}
        # Keys that type, Enter among them (which presses a focused button).
        if kind == "keyDown" and (len(key.key) == 1 or key.key == "Enter"):
            event["text"] = "\r" if key.key == "Enter" else key.key
        self._devtools("Input.dispatchKeyEvent", event)

    def key_down(self, name):
        self._key("keyDown", name)

    def key_up(self, name):
        self._key("keyUp", name)

    def click(self, x, y):
        for kind in ("mousePressed", "mouseReleased"):
            self._devtools("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "buttons": 1, "clickCount": 1})

    # A finger of the touch screen (a page opened with touch): each touch
    # event lists every finger down.
    def _touch(self, kind, points):
        self._devtools("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def finger_down(self, name, x, y):
        self.fingers[name] = {"x": x, "y": y, "id": self.next_finger}
        self.next_finger += 1
        self._touch("touchStart", list(self.fingers.values()))

    def finger_move(self, name, x, y):
        self.fingers[name].update(x=x, y=y)
        self._touch("touchMove", list(self.fingers.values()))

    def finger_up(self, name):
        self._touch("touchEnd", [self.fingers.pop(name)])

    def crash_gpu_process(self):
        self._devtools("Browser.crashGpuProcess", {})

    def installability_errors(self):
        # Chromium's own list, as DevTools gives it.
        errors = self._devtools("Page.getInstallabilityErrors", {})
        return [error["errorId"] for error in errors.get("installabilityErrors", [])]

    def open_second_tab(self):
        self.command(self.driver.switch_to.new_window, "tab")
        self.second_tab = self.driver.current_window_handle
        self.to_page_tab()

    def to_second_tab(self):
        self.command(self.driver.switch_to.window, self.second_tab)

    def to_page_tab(self):
        self.command(self.driver.switch_to.window, self.page_tab)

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
