"""A private X server with a client on it, and the games started there: the
one way the tests, the benchmarks and the package check run the real game,
type on it and look at it."""
import time

from .game import GameProcess
from .xserver import VirtualXServer, XClient

# Held long enough for a 60 Hz logic step to see the key down, then a gap
# long enough for it to see the key up.
KEY_HOLD = 0.15
KEY_GAP = 0.1
POLL = 0.05

# Where each scene draws: the caption of the intro at the top left; the
# title's name right-aligned at x=700 from y=40 (right of the caption), its
# menu in the middle, and nothing below the menu nor at the very top.
CAPTION_AREA = (0, 30, 330, 60)
TITLE_NAME = (600, 40, 100, 20)
MENU_AREA = (250, 410, 460, 60)
BELOW_MENU = (0, 480, 1024, 288)
TOP_ROWS = (0, 0, 1024, 30)


def wait_until(condition, timeout, poll=POLL):
    """True once condition() holds within `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            return False
        time.sleep(poll)
    return True


class Session:
    """Xvfb and one client connection to it; every game started through
    launch() runs on it and is stopped by close()."""

    def __init__(self):
        self.x_server = VirtualXServer()
        self.x = None
        self.games = []

    def start(self):
        try:
            self.x_server.start()
            self.x = XClient(self.x_server.display)
        except BaseException:
            self.x_server.stop()
            raise
        return self

    def close(self):
        for game in self.games:
            game.remove()
        self.games = []
        if self.x is not None:
            self.x.close()
            self.x = None
        self.x_server.stop()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.close()

    @property
    def display(self):
        return self.x_server.display

    def launch(self, with_display=True, prepare=None, **options):
        """Lays out and starts a game (see GameProcess for the options);
        prepare(game), when given, runs in between (to damage a file, say)."""
        game = GameProcess(self.display if with_display else None, **options)
        self.games.append(game)
        if prepare is not None:
            prepare(game)
        return game.start()

    # -- hands ---------------------------------------------------------------

    def press(self, key, hold=KEY_HOLD, gap=KEY_GAP):
        """Presses and releases a key; returns the moment it went down."""
        self.x.key_down(key)
        down_at = time.monotonic()
        time.sleep(hold)
        self.x.key_up(key)
        time.sleep(gap)
        return down_at

    def press_until(self, key, condition, tries=3, wait=3, **timing):
        """Presses a key until condition() holds, `wait` seconds after each
        press. A press at a scene's very start can meet the latch that the
        scene sets against keys held from before: then it takes another."""
        for _ in range(tries):
            self.press(key, **timing)
            if wait_until(condition, wait):
                return True
        return False

    # -- eyes ----------------------------------------------------------------

    def regions_lit(self, *regions):
        """For each (x, y, width, height), whether any pixel in it is not
        black; the screen is read once for all of them."""
        whole = self.x.grab()
        return [not whole.crop(*region).is_black() for region in regions]

    def intro_showing(self):
        caption, menu = self.regions_lit(CAPTION_AREA, MENU_AREA)
        return caption and not menu

    def title_showing(self):
        name, menu, below, top = self.regions_lit(TITLE_NAME, MENU_AREA, BELOW_MENU, TOP_ROWS)
        return name and menu and not below and not top

    # -- the way through the game -------------------------------------------

    def skip_intro(self, intro_timeout=15, title_timeout=10, **timing):
        """Waits for the intro, ends it with Space and waits for the title."""
        if not wait_until(self.intro_showing, intro_timeout):
            return False
        self.press("space", **timing)
        return wait_until(self.title_showing, title_timeout)

    def start_a_game(self, game, timeout=10, **timing):
        """From the title with START selected: Space, and wait for a new
        setup log."""
        before = setups_logged(game)
        return self.press_until("space", lambda: setups_logged(game) > before,
                                wait=timeout / 3, **timing)

    def play_one_game(self, game, timeout=10, **timing):
        """From the title: START, wait for the setup log, then Escape back to
        the title."""
        return (self.start_a_game(game, timeout, **timing) and
                self.press_until("escape", self.title_showing, wait=timeout / 3, **timing))

    def leave_from_title(self, game, timeout=15, **timing):
        """Escape on the title until the game ends; its exit status, or
        "timeout"."""
        self.press_until("escape", lambda: not game.running(), wait=timeout / 3, **timing)
        return game.exit_within(1)


def setups_logged(game):
    """Puzzle setups the game has logged so far (ten board lines each)."""
    return sum(1 for line in game.stdout_lines() if line.startswith("r=")) // 10
