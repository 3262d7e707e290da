"""The platform's screen (a private X server with a client on it, or a
browser page; backends.py picks it) and the games started there: the one
way the tests, the benchmarks and the package check run the real game, type
on it and look at it."""
import collections
import time

from . import frames
from .backends import Backend
from .board import PIECES
from .xserver import VirtualXServer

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
# A look waits this long at most for the screen to hold still.
LOOK_TIMEOUT = 1.0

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
    """The screen of the platform (backends.py): Xvfb and one client
    connection to it, or a browser page's; every game started through
    launch() shows on it and is stopped by close(). `slowness` stretches
    every hold, gap and wait, for a game run many times slower (under a
    checker such as valgrind). `hands`, when given, is what the keys go
    through instead: made as hands(screen), with the screen's own methods
    (a phone's fingers on its touch controls, say)."""

    def __init__(self, slowness=1, hands=None):
        self.hands = hands
        self.x_server = VirtualXServer()
        self.backend = None
        self.x = None
        self.games = []
        self.slowness = slowness
        self.last_press = None

    def start(self):
        self.backend = Backend()
        try:
            if self.backend.needs_x_server():
                self.x_server.start()
            self.x = self.backend.open_screen(self.x_server.display)
            if self.hands is not None:
                self.x = self.hands(self.x)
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
        """Lays out and starts a game of the platform (see GameProcess and
        BrowserGame for the options); prepare(game), when given, runs in
        between (to damage a file, say)."""
        game = self.backend.new_game(self.x, self.display if with_display else None, options)
        self.games.append(game)
        if prepare is not None:
            prepare(game)
        game.start()
        return game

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

    def press_until(self, key, seen, region=None, game=None, timeout=PRESS_TIMEOUT,
                    tries=PRESS_TRIES, look_gap=None, gap=KEY_GAP):
        """The press rule: holds a key down until seen() returns something
        true, then releases it. A try that shows nothing within `timeout`
        seconds is made again when `region` (x, y, width, height; None for
        the whole screen), where the effect shows, is as it was before the
        try: that press was missed. A press that changed the region into
        something seen() does not accept is not made again, since a second
        press would hide that. `gap` is the rest after the release.

        Returns the Press (also kept as last_press) when seen() gave
        something true; None when no try did, when the region changed into
        something else, or when `game` ended meanwhile."""
        timeout *= self.slowness
        if look_gap is None:
            look_gap = LOOK_GAP if region else SCREEN_LOOK_GAP
        self.last_press = None
        before = self.look(region)
        for attempt in range(tries):
            self.x.key_down(key)
            down_at = time.monotonic()
            try:
                value, seen_at = self._watch(seen, down_at + timeout, game, look_gap)
            finally:
                self.x.key_up(key)
                time.sleep(gap * self.slowness)
            if not value:
                # What a slow game shows only after the key went up still counts.
                value, seen_at = seen(), time.monotonic()
            if value:
                self.last_press = Press(value, down_at, seen_at, attempt + 1)
                return self.last_press
            if (game is not None and not game.running()) or self.look(region) != before:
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
        equal grabs in a row cannot. A screen that does not hold still for
        LOOK_TIMEOUT is returned as last grabbed: a frame half drawn matches
        nothing a test waits for, so its caller goes on to its own deadline."""
        region = region or ()
        deadline = time.monotonic() + LOOK_TIMEOUT * self.slowness
        image = self.x.grab(*region)
        while True:
            again = self.x.grab(*region)
            if again == image or time.monotonic() > deadline:
                return again
            image = again

    def shows(self, frame, region=None):
        """Whether the screen (or a region of it) is exactly `frame`. One grab
        is enough: a frame half drawn never equals one drawn whole."""
        return self.x.grab(*(region or ())) == frame

    def regions_lit(self, *names):
        """For each named region, whether any pixel in it is not black; the
        screen is read once for all of them."""
        whole = self.x.grab()
        return [not whole.crop(*frames.region(name)).is_black() for name in names]

    def intro_showing(self):
        """Coarsely: the intro's caption is lit and the title's menu is not."""
        caption, menu = self.regions_lit("intro_caption", "title_menu")
        return caption and not menu

    def title_showing(self):
        """Coarsely: the title's name and menu are lit, and nothing below the
        menu nor along the top, whichever entry is selected."""
        name, menu, below, top = self.regions_lit("title_name", "title_menu", "below_menu",
                                                  "top_rows")
        return name and menu and not below and not top

    def title_frame_showing(self, selection="start"):
        """The idle title exactly as drawn, with "start" or "exit" selected."""
        return self.shows(frames.title_frame(selection))

    # -- the one route through the game: the intro, the title, a game, back
    # to the title, and out --------------------------------------------------

    def skip_intro(self, game, timeout=15, title_seen=None):
        """Waits for the intro (longer for a game that is slow to start,
        under Wine), ends it with a key the title has no use for, and waits
        for the title (title_seen(), by default title_showing). (On a busy
        machine the intro can be over before it is seen.) Whether the title
        showed."""
        title_seen = title_seen or self.title_showing
        intro_or_title = wait_until(
            lambda: self.intro_showing() or self.title_showing() or not game.running(),
            timeout * self.slowness + game.start_allowance)
        if not intro_or_title or not game.running():
            return False
        return self.press_until("x", title_seen, game=game) is not None

    def start_game(self, game, timeout=5):
        """From the title with START selected: Space, held until the menu
        blinks, then the setup log when the game's output is collected.
        Returns the Press of Space (its down_at: when START was chosen), or
        None."""
        menu_region = frames.region("title_menu")
        menu = self.look(menu_region)
        before = setups_logged(game)
        press = self.press_until("space", lambda: self.look(menu_region) != menu, menu_region,
                                 game)
        if press is None:
            return None
        if game.collects_output and not wait_until(lambda: setups_logged(game) > before,
                                                   timeout * self.slowness):
            return None
        return press

    def back_to_title(self, game, title_seen=None):
        """Escape from a game (or its score screen), held until the title
        shows (title_seen(), by default title_showing). The Press, or None."""
        return self.press_until("escape", title_seen or self.title_showing, game=game)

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
    """Puzzle setups the game has logged so far (an "r=" line a piece each)."""
    return sum(1 for line in game.stdout_lines() if line.startswith("r=")) // PIECES
