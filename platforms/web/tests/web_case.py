"""What the web suites share. The game they play is the web build's page
(KESTRELLE_GAME, build/web/index.html), which the harness opens in a
browser (KESTRELLE_BROWSER, headless Chromium by default) served from
127.0.0.1; without it every suite fails, never passes untested."""
import os
import time

from harness.settings import setting


def require_web_build():
    """For a suite's setUpClass: fails the suite at once when there is no
    web build to play."""
    page = setting("KESTRELLE_GAME")
    if not os.path.isfile(page):
        raise AssertionError("no web build of the game at %s (cmake --workflow --preset web "
                             "makes it)" % page)


def tap(screen, key, hold=0.05):
    """A key down, then up after `hold` seconds, as a player's quick press."""
    screen.key_down(key)
    time.sleep(hold)
    screen.key_up(key)


def wait_in_page(case, source, what, timeout=None, *arguments):
    """Runs `source` in the case's game page until its value is true, and
    returns that value; fails the case after `timeout` seconds (by default,
    as long as the game's first frame may take)."""
    if timeout is None:
        timeout = case.games[-1].first_frame_within()
    deadline = time.monotonic() + timeout
    while True:
        value = case.games[-1].script(source, *arguments)
        if value:
            return value
        case.assertLess(time.monotonic(), deadline, "no %s within %.1f s" % (what, timeout))
        time.sleep(0.05)


def wait_for_intro(case, game):
    """Waits until the intro (or the title after it) shows."""
    deadline = time.monotonic() + game.first_frame_within()
    while not (case.session.intro_showing() or case.session.title_showing()):
        case.check_running(game, "the intro")
        case.assertLess(time.monotonic(), deadline, "no intro")
        time.sleep(0.05)
