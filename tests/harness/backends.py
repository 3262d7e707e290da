"""The one place that picks what runs the game under test and the screen it
shows on, together, from the platform the suite was registered for
(KESTRELLE_PLATFORM: linux, the default; windows; web) and, for the web,
the browser engine (KESTRELLE_BROWSER: chromium, the default). Nothing else
in the harness or the suites asks which backend it runs on.

  linux    the game as a process on the harness's X server (GameProcess)
  windows  the same through Wine (WineGame, wine.py)
  web      the page in a browser (BrowserGame), through the page driver of
           the engine: the module browser_ENGINE.py, imported by name, so
           that an engine is one module; one that sets NEEDS_DISPLAY = True
           gets the harness's X server to run on.
"""
import importlib

from . import browser
from .game import GameProcess
from .wine import WineGame
from .settings import setting
from .xserver import XClient

PLATFORMS = ("linux", "windows", "web")


def platform():
    name = setting("KESTRELLE_PLATFORM")
    if name not in PLATFORMS:
        raise ValueError("KESTRELLE_PLATFORM is %r, not one of %s" % (name, ", ".join(PLATFORMS)))
    return name


def engine():
    return setting("KESTRELLE_BROWSER")


def _page_driver_module():
    try:
        return importlib.import_module("harness.browser_" + engine())
    except ModuleNotFoundError as missing:
        raise ValueError("no page driver for the browser engine %r (harness/browser_%s.py)"
                         % (engine(), engine())) from missing


class Backend:
    """The platform's screen and games, for a session."""

    def __init__(self):
        self.platform = platform()
        self.driver_module = _page_driver_module() if self.platform == "web" else None

    def needs_x_server(self):
        return self.driver_module is None or getattr(self.driver_module, "NEEDS_DISPLAY", False)

    def open_screen(self, display):
        """The screen the games show on: the X server's, or a page's."""
        if self.driver_module is not None:
            return browser.BrowserScreen()
        return XClient(display)

    def new_game(self, screen, display, options):
        """A game of the platform, laid out and not yet started (options as
        GameProcess's, WineGame's or BrowserGame's)."""
        if self.platform == "linux":
            return GameProcess(display, **options)
        if self.platform == "windows":
            return WineGame(display, screen=screen, **options)
        page = (options.pop("command", None) or [setting("KESTRELLE_GAME")])[0]
        module = self.driver_module

        def new_driver(scratch, page_options):
            return module.PageDriver(scratch, display, page_options)

        return browser.BrowserGame(page, screen, new_driver, **options)
