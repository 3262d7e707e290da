"""The page on a phone, as each engine's driver opens a page on one (its
screen, a finger for a pointer, the driver's own touch input, no keyboard),
held upright and turned: the page shows the
game's six keys as touch controls beside the game's screen, never over it,
and the game plays with them alone. A tap on the screen ends the intro; the
pad's Down selects EXIT and Up START again; Space starts a game whose setup
log is the 17 lines; the arrows slide the player's piece one cell, exactly
as the board says; a quick tap slides it exactly one cell; Space under a
message shows the next; Back returns to the title, and EXIT ends the game,
the controls gone and the screen let sleep. Fingers are keys: two held are
two keys, one that slides from an arrow onto another lets go of the first.
A key pressed on the phone fades the controls until the next touch. The
first touch starts the sound, even one that lands, holds and slides. Every
control keeps 20 px beyond the safe area from each edge of the screen, where
a phone's own swipes begin, and the game's screen stays in the safe area,
on a phone with a notch too (where the browser emulates one); upright, one
line below the narrow game's screen suggests turning the phone, and
sideways none. The browser as the other suites run it, with a keyboard and
no touch screen, shows none.

WebKitGTK takes the driver's touch input as a mouse's, one pointer at a
time (its driver, browser_webkit.py, says why): there the fingers are
one finger, and what only a touch does (two keys held at once, the
controls back after a key faded them) is proven in the other engines.

With KESTRELLE_SCREENSHOTS set to a folder, the suite leaves there a
picture of a board in each orientation (screenshot-touch-portrait.png,
screenshot-touch-landscape.png), for the README
(tools/scripts/screenshots.sh)."""
import os
import time
import unittest

from harness import board as board_model
from harness import frames
from harness import keys
from harness import puzzle_play as play
from harness.case import RealGameTestCase
from harness.game_under_test import SOUND_START
from harness.session import wait_until
from web_case import require_web_build

# A phone's screen in CSS pixels, held upright; turned, its sides swap.
PHONE = (390, 844)
PIXEL_RATIO = 2
# The game's keys, by the harness's names, and each control's
# KeyboardEvent.code.
CONTROLS = {name: keys.key(name).code for name in ("up", "down", "left", "right", "space",
                                                   "escape")}
# The smallest a control may be, in CSS pixels: a fingertip's size, as the
# phone makers' guidelines give it.
SMALLEST_CONTROL = 44
# The intro ends by itself after two seconds; one that ends this soon after
# it showed ended at the tap.
TAP_ENDS_INTRO_WITHIN = 1.2
SCREENSHOTS = os.environ.get("KESTRELLE_SCREENSHOTS")

# The screen wake lock, recorded in the page in place of the browser's
# (a headless browser has no screen to keep awake).
_WAKE_LOCK_RECORDER = """
window.__wake_lock = [];
Object.defineProperty(navigator, 'wakeLock', { configurable: true, value: {
  request: function (type) {
    window.__wake_lock.push('request ' + type);
    return Promise.resolve({ addEventListener: function () {},
      release: function () { window.__wake_lock.push('release'); return Promise.resolve(); } });
  } } });
"""

# The game's screen, each control and the viewport, as the page lays them
# out; whether a finger at a control's middle touches that control.
_LAYOUT = """
function box(element) {
  var r = element.getBoundingClientRect();
  return [r.left, r.top, r.right, r.bottom];
}
var panel = document.getElementById('touch-controls');
var keys = {};
if (panel) panel.querySelectorAll('[data-code]').forEach(function (key) {
  var r = key.getBoundingClientRect();
  var hit = document.elementFromPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  keys[key.dataset.code] = { box: box(key), name: key.getAttribute('aria-label'),
                             touched: !!hit && hit.closest('[data-code]') === key };
});
return { screen: box(document.getElementById('canvas')), view: [innerWidth, innerHeight],
         keys: keys, shown: !!panel && getComputedStyle(panel).display != 'none',
         opacity: panel ? Number(getComputedStyle(panel).opacity) : null };
"""

# The screen's safe area as the page reads it (left, top, right, bottom
# insets), the game's screen, each control and the line that suggests
# turning the phone (null while it does not show).
_EDGES = """
var probe = document.createElement('div');
probe.style.cssText = 'position: fixed; padding: env(safe-area-inset-top, 0px) ' +
  'env(safe-area-inset-right, 0px) env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px)';
document.body.appendChild(probe);
var style = getComputedStyle(probe);
var safe = [style.paddingLeft, style.paddingTop, style.paddingRight, style.paddingBottom].map(parseFloat);
probe.remove();
function box(element) {
  var r = element.getBoundingClientRect();
  return [r.left, r.top, r.right, r.bottom];
}
var turn = document.querySelector('.touch-turn');
return { safe: safe, view: [innerWidth, innerHeight], screen: box(document.getElementById('canvas')),
         keys: Array.prototype.map.call(document.querySelectorAll('#touch-controls [data-code]'), box),
         turn: turn && getComputedStyle(turn).display != 'none' ? box(turn) : null };
"""
# A control keeps this far, in CSS pixels, beyond the safe area from each
# edge of the screen, where the phone's own swipes begin.
EDGE_CLEARANCE = 20
# Upright, a game's screen narrower than this gets the line that suggests
# turning the phone.
NARROW_SCREEN = 600
# The safe areas of a phone with a notch, in CSS pixels, (left, top, right,
# bottom) held each way, as an iPhone gives them.
NOTCHED = {"portrait": (0, 47, 0, 34), "landscape": (47, 0, 47, 21)}

# What a page that runs on after EXIT is doing: whether it is hidden or in
# full screen, which parts of the library are still open, and the animation
# frames it shows in the next second (in window.__frames).
_PAGE_STATE = """
window.__frames = 0;
(function count() { window.__frames++; requestAnimationFrame(count); })();
var page = Module.page;
return { hidden: document.hidden, full_screen: !!document.fullscreenElement,
         open: ['screen', 'input', 'sound'].filter(function (part) { return !!page[part]; }) };
"""

# Each key that the page's input is given, in order, in window.__keys.
_KEYS_RECORDER = """
var input = Module.page.input;
window.__keys = [];
['press', 'release'].forEach(function (name) {
  var given = input[name];
  input[name] = function (code) {
    window.__keys.push(name + ' ' + code);
    return given.apply(input, arguments);
  };
});
"""


def phone_view(orientation):
    """The phone's view held that way: its size in CSS pixels and its pixel
    ratio."""
    width, height = PHONE if orientation == "portrait" else PHONE[::-1]
    return width, height, PIXEL_RATIO


def control(name):
    return '#touch-controls [data-code="%s"]' % CONTROLS[name]


class Fingers:
    """A player's hands on a phone, where the harness has its keyboard: each
    key the harness presses is a finger on that key's control, at its
    middle, from key_down to key_up. Fingers are the page driver's own touch
    input, and can also land anywhere, slide and tap. The browser's keyboard stays at hand,
    as a tablet's may be."""

    def __init__(self, keyboard):
        self.keyboard = keyboard
        self.game = None
        self.held = set()

    def attach(self, game):
        self.keyboard.attach(game)
        self.game = game
        self.held = set()

    def grab(self, *region):
        return self.keyboard.grab(*region)

    def close(self):
        self.keyboard.close()

    def middle(self, selector):
        return self.game.script(
            "var r = document.querySelector(arguments[0]).getBoundingClientRect();"
            "return [(r.left + r.right) / 2, (r.top + r.bottom) / 2];", selector)

    def put(self, finger, x, y):
        self.game.finger_down(finger, x, y)

    def slide(self, finger, x, y):
        self.game.finger_move(finger, x, y)

    def lift(self, finger):
        self.game.finger_up(finger)

    def tap(self, selector):
        """A finger down and up at once on the element's middle."""
        self.put("tap", *self.middle(selector))
        self.lift("tap")

    def key_down(self, name):
        self.put(name, *self.middle(control(name)))
        self.held.add(name)

    def key_up(self, name):
        self.held.discard(name)
        try:
            self.lift(name)
        except Exception:  # the browser has gone, and the finger with it
            pass


class TouchTest(RealGameTestCase):
    hands = Fingers

    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def launch_on_phone(self, orientation, safe_area=None, **options):
        """The page opened on a phone held that way, with a safe area
        (left, top, right, bottom insets) where given."""
        return self.launch(view=phone_view(orientation), touch=True, safe_area=safe_area,
                           **options)

    def check_layout(self, game, orientation):
        layout = game.script(_LAYOUT)
        self.assertTrue(layout["shown"], "no touch controls on a phone")
        self.assertEqual(layout["opacity"], 1, "the touch controls faded with no key pressed")
        keys = layout["keys"]
        self.assertEqual(sorted(keys), sorted(CONTROLS.values()))
        view_width, view_height = layout["view"]
        left, top, right, bottom = layout["screen"]
        self.assertAlmostEqual((right - left) * 3, (bottom - top) * 4, delta=4,
                               msg="the game's screen is not 4:3: %r" % layout["screen"])
        # The screen as large as the room the controls leave (within the
        # rounding of layout units).
        if orientation == "portrait":
            placed, room = (left, top, right), (0, 0, view_width)
        else:
            placed, room = (top, bottom), (0, view_height)
        for edge, wanted in zip(placed, room):
            self.assertAlmostEqual(edge, wanted, delta=0.1,
                                   msg="the screen not in its room: %r" % layout["screen"])
        for code, key in keys.items():
            with self.subTest(control=code):
                key_left, key_top, key_right, key_bottom = key["box"]
                self.assertGreaterEqual(min(key_right - key_left, key_bottom - key_top),
                                        SMALLEST_CONTROL)
                self.assertTrue(0 <= key_left and key_right <= view_width and
                                0 <= key_top and key_bottom <= view_height,
                                "off the phone's screen: %r" % key["box"])
                if orientation == "portrait":
                    self.assertGreaterEqual(key_top, bottom, "not below the game's screen")
                elif code.startswith("Arrow"):
                    self.assertLessEqual(key_right, left, "the pad not left of the screen")
                else:
                    self.assertGreaterEqual(key_left, right, "not right of the screen")
                self.assertTrue(key["touched"], "something covers the control")
        names = [key["name"] for key in keys.values()]
        self.assertTrue(all(names) and len(set(names)) == len(names),
                        "the controls' accessible names: %r" % names)
        self.check_edges(game, orientation)

    def check_edges(self, game, orientation):
        """Every control clear of the screen's edges by the safe area and
        EDGE_CLEARANCE more, the game's screen inside the safe area, and,
        upright on a narrow screen only, one line below the game's screen
        that suggests turning the phone, above the controls."""
        layout = game.script(_EDGES)
        view_width, view_height = layout["view"]
        safe_left, safe_top, safe_right, safe_bottom = layout["safe"]
        inside = (safe_left, safe_top, view_width - safe_right, view_height - safe_bottom)
        left, top, right, bottom = layout["screen"]
        self.assertTrue(inside[0] <= left + 0.5 and inside[1] <= top + 0.5 and
                        right <= inside[2] + 0.5 and bottom <= inside[3] + 0.5,
                        "the game's screen %r outside the safe area %r" % (layout["screen"], inside))
        for key in layout["keys"]:
            clear = [key[0] - inside[0], key[1] - inside[1], inside[2] - key[2], inside[3] - key[3]]
            self.assertGreaterEqual(min(clear), EDGE_CLEARANCE - 0.5,
                                    "a control %r that close to an edge: %r" % (key, clear))
        turn = layout["turn"]
        if orientation == "portrait" and right - left < NARROW_SCREEN:
            self.assertIsNotNone(turn, "no line suggests turning the phone")
            self.assertGreaterEqual(turn[1], bottom - 0.5, "the line over the game's screen")
            self.assertLessEqual(turn[3], min(key[1] for key in layout["keys"]) + 0.5,
                                 "the line over the controls")
        else:
            self.assertIsNone(turn, "a line suggests turning a phone held %s" % orientation)

    def play_on_phone(self, orientation):
        game = self.launch_on_phone(orientation, before_page=[_WAKE_LOCK_RECORDER])
        _, intro_seen = self.wait_for_frame(frames.intro_frame(), "the intro as drawn",
                                            game.first_frame_within(), game)
        # The tap at once, so that the intro's own end cannot come first;
        # the controls' layout is checked on the title.
        self.x.tap("#canvas")
        _, title_seen = self.wait_for_frame(frames.title_frame("start"),
                                            "the title after a tap on the screen", 2.0, game)
        self.assertLess(title_seen - intro_seen, TAP_ENDS_INTRO_WITHIN,
                        "the intro ended by itself, not at the tap")
        self.check_layout(game, orientation)
        self.assertEqual(game.script("return window.__wake_lock"), ["request screen"],
                         "the screen is not kept awake while the game runs")

        self.press_expecting("down", lambda image: image == frames.title_frame("exit"),
                             "title with EXIT selected", game)
        self.press_expecting("up", lambda image: image == frames.title_frame("start"),
                             "title with START selected", game)
        # Space starts a game of 17 log lines; arrows slide the player's
        # piece as the board says, and bump; Space shows message after
        # message until one closes.
        player, board = play.slide_and_bump(self, game)

        directions = [direction for direction in board_model.DIRECTIONS
                      if board_model.outcome(board, player, direction) == "slide"]
        self.assertTrue(directions, "the piece that slid has nowhere to slide back")
        wanted = board_model.slid(board, player, directions[0])
        self.x.tap(control(directions[0]))
        self.wait_for(lambda image: play.read_board(image) == wanted,
                      "the board one cell on after a quick tap", 2.0, game)
        time.sleep(play.QUIET_SECONDS)
        self.assertEqual(play.read_board(self.screen()), wanted,
                         "a quick tap slid the piece more than one cell")
        if SCREENSHOTS:
            os.makedirs(SCREENSHOTS, exist_ok=True)
            game.screenshot(os.path.join(SCREENSHOTS, "screenshot-touch-%s.png" % orientation))

        self.leave_puzzle(game)
        self.choose_exit(game)
        status = game.wait_exit(5 + game.exit_allowance)
        if status is None:
            state = game.script(_PAGE_STATE)
            time.sleep(1)
            state["frames a second"] = game.script("return window.__frames")
            self.fail_with(self.screen(), "the game runs on after EXIT: %r" % state)
        self.assertEqual(status, 0, "exit status after EXIT")
        self.assertFalse(game.script(_LAYOUT)["shown"], "the touch controls over the end page")
        self.assertEqual(game.script("return window.__wake_lock"), ["request screen", "release"],
                         "the screen still kept awake after the game")

    def test_play_in_portrait(self):
        self.play_on_phone("portrait")

    def test_play_in_landscape(self):
        self.play_on_phone("landscape")

    def test_fingers_are_keys(self):
        # Arrows only: on the intro and the title they do no more than move
        # the selection, and the game runs on.
        game = self.launch_on_phone("portrait")
        self.wait_for_frame(frames.intro_frame(), "the intro as drawn",
                            game.first_frame_within(), game)
        game.script(_KEYS_RECORDER)
        pad = "#touch-controls .touch-pad"
        one_finger = [
            ("a finger on Left", lambda: self.x.put("a", *self.x.middle(control("left"))),
             ["press ArrowLeft"]),
            ("it slides onto Up", lambda: self.x.slide("a", *self.x.middle(control("up"))),
             ["release ArrowLeft", "press ArrowUp"]),
            ("it slides off, into the pad's middle",
             lambda: self.x.slide("a", *self.x.middle(pad)), ["release ArrowUp"]),
            ("and onto Down", lambda: self.x.slide("a", *self.x.middle(control("down"))),
             ["press ArrowDown"]),
            ("it lifts", lambda: self.x.lift("a"), ["release ArrowDown"]),
        ]
        hands = [
            ("a finger on Left", lambda: self.x.put("a", *self.x.middle(control("left"))),
             ["press ArrowLeft"]),
            ("it slides onto Up", lambda: self.x.slide("a", *self.x.middle(control("up"))),
             ["release ArrowLeft", "press ArrowUp"]),
            ("a second finger on Right", lambda: self.x.put("b", *self.x.middle(control("right"))),
             ["press ArrowRight"]),
            ("the first slides off, into the pad's middle",
             lambda: self.x.slide("a", *self.x.middle(pad)), ["release ArrowUp"]),
            ("and onto Down", lambda: self.x.slide("a", *self.x.middle(control("down"))),
             ["press ArrowDown"]),
            ("a third finger on Down too", lambda: self.x.put("c", *self.x.middle(control("down"))),
             []),
            ("the first lifts", lambda: self.x.lift("a"), []),
            ("the third lifts", lambda: self.x.lift("c"), ["release ArrowDown"]),
            ("the second lifts", lambda: self.x.lift("b"), ["release ArrowRight"]),
        ]
        one_pointer = game.fingers_at_once() == 1
        for what, act, given in one_finger if one_pointer else hands:
            act()
            # Settled: the touch events are handled, and nothing more comes.
            time.sleep(0.1)
            self.assertEqual(game.script("return window.__keys.splice(0)"), given, what)
        self.assertTrue(game.running(), "the game ended under the fingers")
        # A tap leaves the focus where it was, so that keys stay the game's.
        self.x.tap(control("up"))
        self.assertTrue(wait_until(lambda: game.script("return window.__keys.length") == 2, 2.0),
                        "no press and release from a tap")
        self.assertFalse(game.script(
            "return !!document.activeElement.closest('#touch-controls')"),
            "a control took the focus")

        self.x.keyboard.key_down("x")
        self.x.keyboard.key_up("x")
        self.assertTrue(wait_until(lambda: game.script(_LAYOUT)["opacity"] == 0, 2.0),
                        "the controls still show after a key was pressed")
        self.assertTrue(game.script(_LAYOUT)["shown"], "a faded control left its place")
        if one_pointer:
            return  # (a mouse's press leaves the controls faded)
        self.x.tap("#canvas")
        self.assertTrue(wait_until(lambda: game.script(_LAYOUT)["opacity"] == 1, 2.0),
                        "the controls stayed faded after a touch")

    def test_the_first_touch_starts_the_sound_as_it_lifts(self):
        # A finger lands on Up, holds a second and slides onto Left: no
        # click, and no other input before the sound runs.
        game = self.launch_on_phone("landscape")
        self.wait_for_frame(frames.intro_frame(), "the intro as drawn",
                            game.first_frame_within(), game)
        self.x.put("a", *self.x.middle(control("up")))
        time.sleep(1.0)
        self.x.slide("a", *self.x.middle(control("left")))
        self.x.lift("a")
        self.assertTrue(game.wait_for_sound(), "no sound after the first touch: %s"
                        % game.sound_state())
        self.wait_for_frame(frames.title_frame("start"), "the title after the intro",
                            game.first_frame_within(), game)
        play.start_puzzle(self, game)
        self.assertTrue(wait_until(lambda: game.loud_buffers() > 0, SOUND_START),
                        "no tune in the puzzle game")
        self.leave_puzzle(game)
        self.choose_exit(game)

    def test_clear_of_a_notch(self):
        # Upright, then turned: the page laid out anew, not loaded again.
        try:
            game = self.launch_on_phone("portrait", safe_area=NOTCHED["portrait"])
        except NotImplementedError as cannot:
            self.skipTest(str(cannot))
        self.wait_for_frame(frames.intro_frame(), "the intro as drawn",
                            game.first_frame_within(), game)
        self.assertTrue(wait_until(lambda: game.script(_LAYOUT)["shown"], 2.0),
                        "no touch controls on a phone")
        for orientation in ("portrait", "landscape"):
            with self.subTest(orientation=orientation):
                game.set_view(phone_view(orientation), NOTCHED[orientation])
                self.assertEqual(game.script(_EDGES)["safe"], list(NOTCHED[orientation]),
                                 "the phone's safe area not emulated")
                self.check_edges(game, orientation)

    def test_no_controls_with_a_keyboard(self):
        game = self.launch()
        self.wait_for_frame(frames.intro_frame(), "the intro as drawn",
                            game.first_frame_within(), game)
        layout = game.script(_LAYOUT)
        self.assertFalse(layout["shown"], "touch controls in a browser with a keyboard")
        view_width, view_height = layout["view"]
        width = min(view_width, view_height * 4 / 3)
        left, top, right, bottom = layout["screen"]
        # (Within the rounding of layout units.)
        self.assertAlmostEqual(right - left, width, delta=0.1)
        self.assertAlmostEqual(bottom - top, width * 3 / 4, delta=0.1)


if __name__ == "__main__":
    unittest.main()
