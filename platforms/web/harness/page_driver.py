"""What every page driver (browser_ENGINE.py, one a browser engine) shares,
and the contract BrowserGame (browser.py) holds it to.

A page driver is made as PageDriver(scratch_folder, display, options) (the
display: the harness's X server, for an engine with NEEDS_DISPLAY; options:
PageOptions, what the page is opened as) and has:
  open(url, before_page_scripts)
                      starts its browser and opens the page, the scripts
                      run before the page's own
  script(source, *arguments)
                      runs JavaScript in the page (WebDriver's Execute
                      Script: `arguments`, and its value returned)
  key_down(name), key_up(name)
                      the browser's own key events (names as keys.py has
                      them)
  click(x, y)         the main button at a point of the window
  finger_down(name, x, y), finger_move(name, x, y), finger_up(name)
                      a finger of the touch screen of a page opened with
                      touch, named by the caller, at a point of the page
                      (CSS pixels): the engine's own touch input
  scripts_in_frame(frame_id)
                      where scripts run from then on: the frame of that id
                      in the page, or the page itself for None
  open_second_tab(), to_second_tab(), to_page_tab()
                      a second tab, brought to the front and back, so that
                      the game's page is hidden and shown
  set_view(view, safe_area=None)
                      the open page's view (and safe area) changed, as
                      when its window is resized or its phone turned
  screenshot()        the page as the browser shows it, a PNG (bytes)
  installability_errors()
                      why the browser would not install the page as an
                      app (its manifest, icons, worker): empty when it
                      would
  close()             ends the browser and whatever it started
  processes()         the processes it started that still run (by its mark)

Every command fails after COMMAND_LIMIT, raising CommandTimeout, and a page
load after PAGE_LOAD_LIMIT: a page that hangs fails its test instead of
waiting for CTest's limit. Its browser is then ended by the mark in its
environment, without asking the page. What an engine cannot do, one way:
it raises NotImplementedError by cannot(), naming the engine and what, which
a suite turns into a skip that says why (or into another way round, as
opening the page again); the flags below only say when a driver raises it
as it is made. fingers_at_once is a count, not a limit said another way.
"""
import os

from . import processes
from .layout import SCREEN_HEIGHT, SCREEN_WIDTH

# The longest a command to the browser may take (a grab on a busy machine)
# before it fails, and the longest a page may take to load.
COMMAND_LIMIT = 45
PAGE_LOAD_LIMIT = 35
# Closing a browser that still answers is quick; one that does not is
# ended outright.
CLOSE_LIMIT = 10
# The environment variable that marks the processes of one driver.
_MARK = "KESTRELLE_BROWSER_RUN"


class PageOptions:
    """What a page is opened as. By default a window of the screen's size,
    at the browser's own pixel ratio. view: the page's (width, height,
    pixel_ratio), its size in CSS pixels and the device pixels to one;
    touch: a phone's touch screen, a coarse pointer and the driver's touch
    input (finger_down and the rest); safe_area: the (left, top, right,
    bottom) insets of a phone's screen with a notch and rounded corners, in
    CSS pixels, with a view; slowdown: the browser's own CPU slowdown, that
    many times slower, as a phone is; network: the browser's own network
    throttling, (latency in ms, bytes a second), as a phone's network is."""

    def __init__(self, view=None, touch=False, safe_area=None, slowdown=None, network=None):
        self.window = (SCREEN_WIDTH, SCREEN_HEIGHT)
        self.view = view
        self.touch = touch
        self.safe_area = safe_area
        self.slowdown = slowdown
        self.network = network


class CommandTimeout(TimeoutError):
    """A command the browser did not carry out in time: its page hangs."""


def selenium_timeouts():
    """The errors by which Selenium tells that a command ran out of time:
    the browser's own limit (a script's, a page load's), or the client's,
    when the browser answers nothing."""
    from selenium.common.exceptions import TimeoutException
    from urllib3.exceptions import TimeoutError as NoAnswer

    return TimeoutException, NoAnswer, TimeoutError


class PageDriverBase:
    """The mark, the options and the command limit of a page driver. An
    engine driven through Selenium runs each command through `command`."""

    # The errors of the engine's client that mean a command ran out of
    # time (an engine's own, or selenium_timeouts()).
    timeouts = (TimeoutError,)
    # How many fingers the engine's touch input has down at once.
    fingers_at_once = 5
    # Whether the engine emulates a phone's safe area, and has a CPU
    # slowdown of its own (PageOptions).
    emulates_safe_area = False
    slows_down = False
    throttles_network = False

    def __init__(self, scratch_folder, display, options=None):
        self.folder = os.path.abspath(scratch_folder)
        self.display = display
        self.options = options or PageOptions()
        self.mark = "%d.%d" % (os.getpid(), id(self))
        self.hung = False
        if self.options.safe_area is not None and not self.emulates_safe_area:
            self.cannot("emulate a phone's safe area")
        if self.options.slowdown is not None and not self.slows_down:
            self.cannot("slow down as a phone is (hold it to a share of a core instead)")
        if self.options.network is not None and not self.throttles_network:
            self.cannot("throttle its network as a phone's is")

    def marked(self, environment=None):
        """An environment (this process's by default) with the mark."""
        marked = dict(os.environ if environment is None else environment)
        marked[_MARK] = self.mark
        return marked

    def processes(self):
        return processes.with_variable(_MARK, self.mark)

    def command(self, command, *arguments):
        """command(*arguments), a timeout raised as CommandTimeout (and the
        browser noted as hung)."""
        try:
            return command(*arguments)
        except self.timeouts as error:
            self.hung = True
            raise CommandTimeout("%s: %s" % (type(self).__module__, error)) from error

    def cannot(self, what):
        raise NotImplementedError("%s cannot %s" % (type(self).__module__, what))

    def finger_down(self, name, x, y):
        self.cannot("touch")

    def finger_move(self, name, x, y):
        self.cannot("touch")

    def finger_up(self, name):
        self.cannot("touch")

    def set_view(self, view, safe_area=None):
        self.cannot("change the page's view as it runs")

    def screenshot(self):
        self.cannot("take a screenshot")

    def crash_gpu_process(self):
        self.cannot("crash its GPU process")

    def installability_errors(self):
        self.cannot("tell whether the page is installable")


class SeleniumPageDriver(PageDriverBase):
    """What the engines driven through Selenium share: their driver
    (self.driver, a Selenium WebDriver, made by open()) runs the scripts,
    moves between frames and takes the screenshots."""

    driver = None

    def script(self, source, *arguments):
        return self.command(self.driver.execute_script, source, *arguments)

    def scripts_in_frame(self, frame_id):
        if frame_id is None:
            self.command(self.driver.switch_to.default_content)
        else:
            self.command(self.driver.switch_to.frame, self.driver.find_element("id", frame_id))

    def screenshot(self):
        return self.command(self.driver.get_screenshot_as_png)


# For the engines driven through WebDriver, before the page's own scripts:
# a key the player lets go while another tab is in front goes up there,
# never in the game's page. A browser driven through WebDriver keeps its own
# note of each key held, and marks a key pressed again after it as a
# repeat, which the page drops; so the driver lets such a key go in the
# page, where this stops it before the page's own handlers hear it.
UNSEEN_KEY_UPS = """
window.addEventListener('keyup', function (event) {
  if (window.__kestrelleUnseenKeyUps) event.stopImmediatePropagation();
}, true);
"""


def let_go_unseen(driver, held):
    """Lets the keys named in `held` go in `driver`'s page without the page
    hearing it (the page has UNSEEN_KEY_UPS first)."""
    if not held:
        return
    driver.script("window.__kestrelleUnseenKeyUps = true;")
    try:
        for name in list(held):
            driver.key_up(name)
    finally:
        driver.script("window.__kestrelleUnseenKeyUps = false;")
