"""What the web suites share. The game they play is the web build's page
(KESTRELLE_GAME, build/web/index.html), which the harness opens in a
browser (KESTRELLE_BROWSER, headless Chromium by default) served from
127.0.0.1; without it every suite fails, never passes untested."""
import os

from harness import browser
from harness.settings import setting

# From navigation to the first frame: under 1.5 s on an idle machine, the
# download and the compilation of the code included; more when busy.
FIRST_FRAME = 10 + browser.START_ALLOWANCE


def require_web_build():
    """For a suite's setUpClass: fails the suite at once when there is no
    web build to play."""
    # Run by hand, the game is the one the web preset makes.
    os.environ.setdefault("KESTRELLE_PLATFORM", "web")
    os.environ.setdefault("KESTRELLE_GAME", os.path.join(
        setting("KESTRELLE_SOURCE_DIR"), "build", "web", "index.html"))
    page = setting("KESTRELLE_GAME")
    if not os.path.isfile(page):
        raise AssertionError("no web build of the game at %s (cmake --workflow --preset web "
                             "makes it)" % page)
