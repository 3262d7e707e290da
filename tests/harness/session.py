"""A private X server with a client on it, and the games started there: the
one way the tests, the benchmarks and the package check run the real game,
type on it and look at it."""
import collections
import time

from .game import GameProcess
from .xserver import VirtualXServer, XClient

# The one press rule. The game reads the keys once per logic step (1/60 s),
# but its window sees key events only when its input handling gets a turn,
# which on a busy machine can take several steps. So a key whose effect
# shows is held until the screen (or the game) shows it, and a key whose
# effect cannot be seen is held for KEY_HOLD. After the release, KEY_GAP
# gives the game time to see the key up before the next press.
KEY_HOLD = 0.1
KEY_GAP = 0.1
# A press whose effect does not show within PRESS_TIMEOUT is tried again,
# up to PRESS_TRIES times, after a longer gap: its key-down may have met the
# latch a scene sets at its start against keys held from before, or one
# still set because the game had not yet seen the last release. A key that
# does nothing fails every try.
PRESS_TIMEOUT = 1.5
PRESS_TRIES = 3
RETRY_GAP = 0.3
# Between two looks at the screen: every grab makes the X server copy the
# pixels, time in which the game can neither show its next frame nor, on
# a busy machine, take in key events. Whole-screen looks rest longer.
LOOK_GAP = 0.01
SCREEN_LOOK_GAP = 0.03
POLL = 0.05

# Where each scene draws: the caption at the top left; the title's name
# right-aligned at x=700 from y=40 (right of the caption), its menu in the
# middle, and nothing below the menu nor at the very top.
CAPTION_AREA = (0, 30, 330, 60)
TITLE_NAME = (600, 40, 100, 20)
MENU_AREA = (250, 410, 460, 60)
BELOW_MENU = (0, 480, 1024, 288)
TOP_ROWS = (0, 0, 1024, 30)

# A press whose effect showed: what the check returned, the moment of the
# key-down that made it and the moment it was seen, and on which try.
Press = collections.namedtuple("Press", "value down_at seen_at tries")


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
    launch() runs on it and is stopped by close(). `slowness` stretches
    every hold, gap and wait, for a game run many times slower (under a
    checker such as valgrind)."""

    def __init__(self, slowness=1):
        self.x_server = VirtualXServer()
        self.x = None
        self.games = []
        self.slowness = slowness
        self.last_press = None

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
        """Presses and releases a key whose effect is not watched; returns
        the moment it went down."""
        self.x.key_down(key)
        down_at = time.monotonic()
        time.sleep(hold * self.slowness)
        self.x.key_up(key)
        time.sleep(gap * self.slowness)
        return down_at

    def press_until(self, key, seen, timeout=PRESS_TIMEOUT, tries=PRESS_TRIES, game=None,
                    look_gap=SCREEN_LOOK_GAP):
        """Holds a key down until seen() returns something true, then
        releases it; tries again when it does not within `timeout` seconds
        and the screen is as it was before the try: that press was missed.
        A press that changed the screen into something else is not pressed
        again, since a second press would hide that. Returns the Press (also
        kept as last_press), or None when no try showed it or the game ended
        meanwhile."""
        timeout *= self.slowness
        self.last_press = None
        before = self.look()  # a missed press leaves the screen as it is
        for attempt in range(tries):
            self.x.key_down(key)
            down_at = time.monotonic()
            try:
                value, seen_at = self._watch(seen, down_at + timeout, game, look_gap)
            finally:
                self.x.key_up(key)
                time.sleep(KEY_GAP * self.slowness)
            if not value:
                # What a slow game shows only after the key went up still counts.
                value, seen_at = seen(), time.monotonic()
            if value:
                self.last_press = Press(value, down_at, seen_at, attempt + 1)
                return self.last_press
            if (game is not None and not game.running()) or self.look() != before:
                return None
            time.sleep(RETRY_GAP * self.slowness)
        return None

    @staticmethod
    def _watch(seen, deadline, game, look_gap):
        """seen()'s first true value and when it came, or (None, None) at the
        deadline or when the game ends."""
        while True:
            value = seen()
            if value:
                return value, time.monotonic()
            if (game is not None and not game.running()) or time.monotonic() > deadline:
                return None, None
            time.sleep(look_gap)

    # -- eyes ----------------------------------------------------------------

    def look(self, region=None):
        """A settled grab of the screen (or of a region of it): the game
        draws in pieces, so a single grab can catch a frame half drawn; two
        equal grabs in a row cannot."""
        region = region or ()
        image = self.x.grab(*region)
        while True:
            again = self.x.grab(*region)
            if again == image:
                return image
            image = again

    def regions_lit(self, *regions):
        """For each (x, y, width, height), whether any pixel in it is not
        black; the screen is read once for all of them."""
        whole = self.x.grab()
        return [not whole.crop(*region).is_black() for region in regions]

    def caption_showing(self):
        caption, menu = self.regions_lit(CAPTION_AREA, MENU_AREA)
        return caption and not menu

    def title_showing(self):
        """The title; a suite that knows its exact frames may ask for START
        selected as well."""
        name, menu, below, top = self.regions_lit(TITLE_NAME, MENU_AREA, BELOW_MENU, TOP_ROWS)
        return name and menu and not below and not top

    # -- the one route through the game: caption, title, a game, back to the
    # title, and out ---------------------------------------------------------

    def skip_caption(self, game, timeout=15):
        """Waits for the caption (longer for a game that is slow to start,
        under Wine), ends it with a key the title has no use for, and waits
        for the title. (On a busy machine the caption can be over before it
        is seen.) Whether the title showed."""
        caption_or_title = wait_until(
            lambda: self.caption_showing() or self.title_showing() or not game.running(),
            timeout * self.slowness + game.start_allowance)
        if not caption_or_title or not game.running():
            return False
        return self.press_until("x", self.title_showing, game=game) is not None

    def start_game(self, game, timeout=5):
        """From the title with START selected: Space, held until the menu
        blinks, then the setup log when the game's output is collected.
        Returns the Press of Space (its down_at: when START was chosen), or
        None."""
        menu = self.look(MENU_AREA)
        before = setups_logged(game)
        press = self.press_until("space", lambda: self.look(MENU_AREA) != menu, game=game,
                                 look_gap=LOOK_GAP)
        if press is None:
            return None
        if game.out is not None and not wait_until(lambda: setups_logged(game) > before,
                                                   timeout * self.slowness):
            return None
        return press

    def back_to_title(self, game):
        """Escape from a game (or its score screen), held until the title
        shows. The Press, or None."""
        return self.press_until("escape", self.title_showing, game=game)

    def play_one_game(self, game):
        """From the title: START, then Escape back to the title."""
        return self.start_game(game) is not None and self.back_to_title(game) is not None

    def leave(self, game, timeout=5):
        """Escape on the title, held until the game ends. Its exit status, or
        "timeout" (after ending it) when it still runs `timeout` seconds
        after the last try; last_press holds the key-down that ended it."""
        watch = self.slowness
        self.press_until("escape", lambda: game.watch_exit(watch) is not None,
                         timeout=1 + game.exit_allowance, look_gap=0)
        return game.exit_within(timeout * self.slowness + game.exit_allowance)

    def close_window(self, game, timeout=5):
        """Alt+F4, as a Windows player closes a window: Alt held around the
        press rule's F4, held until the game ends. Its exit status, or
        "timeout" as for leave()."""
        watch = self.slowness
        self.x.key_down("alt")
        try:
            self.press_until("f4", lambda: game.watch_exit(watch) is not None,
                             timeout=1 + game.exit_allowance, look_gap=0)
        finally:
            self.x.key_up("alt")
        return game.exit_within(timeout * self.slowness + game.exit_allowance)


def setups_logged(game):
    """Puzzle setups the game has logged so far (ten board lines each)."""
    return sum(1 for line in game.stdout_lines() if line.startswith("r=")) // 10
