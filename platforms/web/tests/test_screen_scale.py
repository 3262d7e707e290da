"""The game's screen as the page shows it, at every size a player's window
gives it: with a pop-up text on the board, the page's own pixels (a
screenshot of the page, not the canvas's) at each view below, against the
game's frame (the canvas's own pixels, exactly as drawn) scaled the way
the page means to: at a whole-number scale each pixel a sharp square;
below twice the size smoothly (bilinear), so that no row or column of the
8-pixel letters is dropped; past it the largest whole number sharp, then
smoothly the rest of the way (sharp-bilinear). The views change while the
game runs, as a window is resized, a phone turned or the window moved to a
screen of another pixel ratio; where an engine takes a pixel ratio only
as it opens (WebKitGTK), the page is opened once for each.

A view a browser cannot give (WebKitGTK: a whole pixel ratio only, and a
window no narrower than its own least width) is compared at what it gave."""
import math
import time
import unittest

from harness import puzzle_play as play
from harness.case import RealGameTestCase
from harness.image import Image
from harness.layout import SCREEN_HEIGHT, SCREEN_WIDTH
from web_case import require_web_build

# (name, (width, height, device pixels to a CSS pixel)), in the order a
# game sees them.
VIEWS = (
    ("laptop, 0.86x", (876, 657, 1)),      # a 1366x768 laptop's page
    ("whole, 1x", (1024, 768, 1)),
    ("full HD, 1.41x", (1920, 1080, 1)),
    ("whole, 2x", (1024, 768, 2)),
    ("phone upright at 2, 0.76x", (390, 844, 2)),
    ("phone sideways at 2, 1.02x", (844, 390, 2)),
    ("past twice, 2.73x", (1400, 1050, 2)),
    ("phone upright at 3, 1.14x", (390, 844, 3)),
    ("phone sideways at 3, 1.52x", (844, 390, 3)),
)

# Past twice the size, where the page scales through canvases of its own:
# twice, then three times sharp, as a window is resized to and fro.
PAST_TWICE = ((800, 600, 3), (1050, 788, 3), (800, 600, 3), (1050, 788, 3))

# Before the page's own script: how many canvases the page has made for
# its own scaling (each asks for a context without alpha), and, when told,
# none given a context, as WebKit gives none once its canvases' memory is
# spent.
_CANVASES = """
window.__canvases = 0;
(function (none) {
  var get_context = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, options) {
    if (this.id === 'canvas' || !options || options.alpha !== false)
      return get_context.apply(this, arguments);
    window.__canvases++;
    return none ? null : get_context.apply(this, arguments);
  };
})(%s);
"""

# The canvas's place on the page in device pixels, the scale and how the
# page scales it now, once the page has followed its view: null until the
# page has laid it out for this view (its size and pixel ratio).
_PLACED = """
var view = arguments[0];
if (innerWidth === 0 || devicePixelRatio !== view[2]) return null;
var canvas = document.getElementById('canvas');
var scaled = document.getElementById('scaled');
var shown = scaled && !scaled.hidden ? scaled : canvas;
var box = shown.getBoundingClientRect();
var ratio = devicePixelRatio;
return { left: box.left * ratio, top: box.top * ratio, width: box.width * ratio,
         height: box.height * ratio, view: [innerWidth, innerHeight, ratio],
         scaled_by_page: shown === scaled };
"""

# Two animation frames: the page has shown what it laid out.
_SHOWN = """
return new Promise(function (done) {
  requestAnimationFrame(function () { requestAnimationFrame(function () { done(true); }); });
});
"""

# Measured at every view here, against this scaling: the page's screen
# differs by at most 2 in a channel in WebKitGTK (the page's own bilinear
# drawImage), by 34 in Firefox ESR 153 and by 52 in Chromium 156 (their own
# rounding of a smooth scale, the most where the layout places the screen
# between two device pixels: a phone held upright), with no pixel past 64;
# the page of nearest-neighbour scaling (a dropped row or column of a
# letter is a stroke gone) differs by 176 to 212, in 1.0 to 6.5 % of the
# pixels past 96 (2.5 to 3.8 % at the laptop's 0.86x), at each scale that
# is not a whole number, in all three.
# A pixel counts as wrong past WRONG; a few may be, at edges an engine
# rounds its own way.
WRONG = 96
# The pop-up's two lines of text (x0, y0, x1, y1, in the game's pixels),
# with a little of what is around them.
TEXT_BOX = (96, 96, 908, 120)
MOST_WRONG_SHARE = 0.002


def _channel(frame, x, y, channel):
    return frame.pixels[(y * frame.width + x) * 4 + channel]


def intended(frame, placed, region):
    """The device pixels `region` (x, y, width, height of the page, in device
    pixels) as the page means to show the game's frame where `placed`
    says: an Image (B, G, R, 0). The frame's pixel centres fall at
    (x + 0.5) * scale from the canvas's corner."""
    scale = min(placed["width"] / SCREEN_WIDTH, placed["height"] / SCREEN_HEIGHT)
    whole = round(scale)
    sharp = whole >= 1 and abs(scale - whole) * SCREEN_WIDTH < 1
    # Past twice the size: the frame magnified by a whole number first.
    times = 1 if sharp or scale < 2 else math.floor(scale)
    x0, y0, width, height = region

    def taps(start, count, corner, size, scale):
        """For each device pixel: the two source pixels and the second's weight."""
        out = []
        for i in range(count):
            at = (start + i + 0.5 - corner) / scale
            if sharp:
                source = min(max(int(math.floor(at)), 0), size - 1)
                out.append((source, source, 0.0))
                continue
            # Bilinear in the magnified frame, whose pixel j is the frame's j // times.
            magnified = at * times - 0.5
            low = math.floor(magnified)
            weight = magnified - low
            first = min(max(low, 0), size * times - 1) // times
            second = min(max(low + 1, 0), size * times - 1) // times
            out.append((first, second, weight))
        return out

    columns = taps(x0, width, placed["left"], SCREEN_WIDTH, placed["width"] / SCREEN_WIDTH)
    rows = taps(y0, height, placed["top"], SCREEN_HEIGHT, placed["height"] / SCREEN_HEIGHT)
    pixels = bytearray(width * height * 4)
    at = 0
    for top, bottom, down in rows:
        for left, right, across in columns:
            for channel in range(3):
                upper = (_channel(frame, left, top, channel) * (1 - across) +
                         _channel(frame, right, top, channel) * across)
                lower = (_channel(frame, left, bottom, channel) * (1 - across) +
                         _channel(frame, right, bottom, channel) * across)
                pixels[at + channel] = int(upper * (1 - down) + lower * down + 0.5)
            at += 4
    return Image(width, height, bytes(pixels))


def wrong_pixels(shown, wanted):
    """The pixels of which a channel differs by more than WRONG, and the
    largest difference."""
    wrong = largest = 0
    for i in range(0, len(wanted.pixels), 4):
        difference = max(abs(shown.pixels[i + c] - wanted.pixels[i + c]) for c in range(3))
        largest = max(largest, difference)
        wrong += difference > WRONG
    return wrong, largest


class ScreenScaleTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def popup_up(self, game):
        """A puzzle game with a pop-up text left up; the frame that shows it."""
        self.reach_title(game)
        board, _, _ = play.start_puzzle(self, game)
        for attempt in range(play.BOARD_ATTEMPTS):
            player, board, _, _, _ = play.find_player(self, game, board)
            if player is not None and play.bump_nearest(self, game, board, player):
                frame = self.screen()
                self.assertIsNotNone(play.message_on(self.screen(
                    play.expected.message_region())), "no pop-up up")
                return frame
            if attempt + 1 < play.BOARD_ATTEMPTS:
                board, _, _ = play.new_board(self, game, attempt)
        self.fail("no board out of %d let the player's piece bump" % play.BOARD_ATTEMPTS)

    def placed(self, game, view):
        deadline = time.monotonic() + 10
        while True:
            placed = game.script(_PLACED, list(view))
            if placed is not None:
                game.script(_SHOWN)
                again = game.script(_PLACED, list(view))
                if again == placed:
                    return placed
            self.assertLess(time.monotonic(), deadline, "the page did not follow %r" % (view,))
            time.sleep(0.05)

    def check_view(self, game, name, view, frame):
        placed = self.placed(game, view)
        scale = placed["width"] / SCREEN_WIDTH
        x0, y0, x1, y1 = TEXT_BOX
        # The pop-up's text and a pixel around it, in device pixels.
        left = max(0, int(placed["left"] + (x0 - 1) * scale))
        top = max(0, int(placed["top"] + (y0 - 1) * scale))
        right = int(math.ceil(placed["left"] + (x1 + 2) * scale))
        bottom = int(math.ceil(placed["top"] + (y1 + 2) * scale))
        region = (left, top, right - left, bottom - top)
        shown = game.shown(region)
        # A browser puts a box that the layout places off the device's
        # pixels on one of them, its own way: rounded (Chromium rounds half a
        # pixel up), or a pixel further at a pixel ratio of 3, where a third
        # of a CSS pixel is not a whole number of its layout units. Any of
        # those is the page's place.
        def near(at):
            return range(math.floor(at) - 1, math.ceil(at) + 2)

        places = sorted(({"left": left_at, "top": top_at}
                         for left_at in near(placed["left"]) for top_at in near(placed["top"])),
                        key=lambda place: (abs(place["left"] - placed["left"]) +
                                           abs(place["top"] - placed["top"])))
        most_wrong = MOST_WRONG_SHARE * region[2] * region[3]
        best = None
        for place in places:
            wanted = intended(frame, dict(placed, **place), region)
            found = wrong_pixels(shown, wanted) + (wanted,)
            if best is None or found[:2] < best[:2]:
                best = found
            if found[0] <= most_wrong:
                break
        wrong, largest, wanted = best
        self.note("%s: page %r, scale %.3f%s, largest difference %d, %d of %d pixels wrong"
                  % (name, placed["view"], scale,
                     ", scaled by the page" if placed["scaled_by_page"] else "",
                     largest, wrong, region[2] * region[3]))
        if wrong > most_wrong:
            self.fail_with(shown, "%s: %d of %d pixels of the pop-up's text differ from the game's "
                           "frame scaled by %.3f (largest difference %d)"
                           % (name, wrong, region[2] * region[3], scale, largest),
                           expected_frame=wanted)

    def test_every_view_shows_the_frame_scaled_as_meant(self):
        # Every view in one game, but where the engine cannot change the
        # view so (a pixel ratio it takes only as it opens): there the page
        # is opened again for it.
        game = None
        for name, view in VIEWS:
            if game is not None:
                try:
                    game.set_view(view)
                except NotImplementedError as cannot:
                    self.note("%s: the page opened again (%s)" % (name, cannot))
                    game.stop()
                    game = None
            if game is None:
                game = self.launch(view=view)
                frame = self.popup_up(game)
                game.set_view(view)
            with self.subTest(view=name):
                self.check_view(game, name, view, frame)
        game.stop()

    def test_the_page_keeps_its_canvases_as_the_window_changes(self):
        game = self.launch(view=PAST_TWICE[0], before_page=[_CANVASES % "false"])
        self.reach_title(game)
        for view in PAST_TWICE:
            game.set_view(view)
            self.assertTrue(self.placed(game, view)["scaled_by_page"],
                            "the page does not scale at %r" % (view,))
        self.assertLessEqual(game.script("return window.__canvases"), 2,
                             "the page made new canvases as the window changed")
        game.stop()

    def test_without_a_context_for_its_own_canvases_the_browser_scales(self):
        # And the game plays on.
        game = self.launch(view=PAST_TWICE[1], before_page=[_CANVASES % "true"])
        self.reach_title(game)
        self.assertFalse(self.placed(game, PAST_TWICE[1])["scaled_by_page"])
        self.quit_from_title(game)


if __name__ == "__main__":
    unittest.main()
