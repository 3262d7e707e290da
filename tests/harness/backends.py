"""The one place that picks what runs the game under test and the screen it
shows on, together, from the platform the suite was registered for
(KESTRELLE_PLATFORM: linux, the default; windows; web). Nothing else in the
harness or the suites asks which backend it runs on.

A platform's backend is one module, imported by name: Linux's is the core's
game.py, a cross-built platform's is in its own folder,
platforms/NAME/harness/ (see __init__.py), on the path only in that
platform's suites. Each gives new_game(screen, display, options), and may
give open_screen(display) (else the harness's X server is the screen) and
needs_x_server() (else it needs one):

  linux    the game as a process on the harness's X server (game.py)
  windows  the same through Wine (wine.py)
  web      the page in a browser (browser.py), through the page driver of
           the browser engine (KESTRELLE_BROWSER)
"""
import importlib

from .settings import setting
from .xserver import XClient

BACKENDS = {"linux": "game", "windows": "wine", "web": "browser"}


def platform():
    name = setting("KESTRELLE_PLATFORM")
    if name not in BACKENDS:
        raise ValueError("KESTRELLE_PLATFORM is %r, not one of %s" % (name, ", ".join(BACKENDS)))
    return name


class Backend:
    """The platform's screen and games, for a session."""

    def __init__(self):
        self.platform = platform()
        self.module = importlib.import_module("harness." + BACKENDS[self.platform])

    def needs_x_server(self):
        return getattr(self.module, "needs_x_server", lambda: True)()

    def open_screen(self, display):
        """The screen the games show on: the X server's, or a page's."""
        return getattr(self.module, "open_screen", XClient)(display)

    def new_game(self, screen, display, options):
        """A game of the platform, laid out and not yet started (options as
        GameProcess's, WineGame's or BrowserGame's)."""
        return self.module.new_game(screen, display, options)
