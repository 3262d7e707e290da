"""Playing the puzzle from the screen: which piece is the player's, slides,
bumps and the pop-up text."""
import time

import board as board_model
import expected
from game_case import GameTestCase
from harness.xserver import Image

MESSAGE_REGION = (expected.MESSAGE_X, expected.MESSAGE_Y, expected.MESSAGE_START_WIDTH,
                  expected.MESSAGE_CHAR)
# An arrow press that changes nothing shows nothing: this long without a
# change (many logic steps) counts as "nothing happened", and it must happen
# twice to count.
QUIET_SECONDS = 0.5
QUIET_TRIES = 2
# A Space press dismisses the pop-up about once in 30; this many presses
# without it would be a fault (the odds of a sound game: about 1 in 800000).
MOST_SPACE_PRESSES = 400
BOARD_ATTEMPTS = 3  # boards on which the player's piece cannot show a slide are rare


class PuzzleTestCase(GameTestCase):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.message_starts = expected.message_starts()

    def message_on(self, image):
        """The pop-up text whose start `image` (the message region) shows, as
        a number counted from 1 (so that any text is true), or None."""
        for index, start in enumerate(self.message_starts):
            if image == start:
                return index + 1
        return None

    def slide_and_bump(self, game):
        """From the title with START selected: a puzzle game whose board is
        drawn as the setup log tells, with a slide of the player's piece and
        a bump into another piece, its pop-up dismissed. (A board that cannot
        tell the player's piece, or lets it not slide, is left for another.)
        The game stays on that board."""
        for attempt in range(BOARD_ATTEMPTS):
            board, frame = self.start_puzzle(game, 17 * attempt)
            self.assertTrue(board_model.outside_board_is_black(frame),
                            "the strips right of and below the board are black")
            player, board, slides, bumped, popups = self.find_player(game, board)
            if player is not None:
                self.note("player's piece %d, found with %d slide(s) and %d bump(s)"
                          % (player, slides, len(bumped)))
                if slides == 0:
                    board, slides = self.make_a_slide(game, board, player)
                if slides > 0:
                    if popups == 0:
                        self.greet_nearest(game, board, player)
                    return
            self.leave_puzzle(game)
            time.sleep(1.0)  # the board is seeded by the clock's second
        self.fail("no board out of %d let the player's piece slide" % BOARD_ATTEMPTS)

    def make_a_slide(self, game, board, player):
        for direction in board_model.DIRECTIONS:
            if board_model.outcome(board, player, direction) == "slide":
                return self.slide(game, board, player, direction), 1
        return board, 0

    def greet_nearest(self, game, board, player):
        """Bumps into the nearest piece: the pop-up comes up with one of the
        texts and the board stays as it was; then Space until it goes."""
        text, board = self.bump_nearest(game, board, player)
        presses = self.dismiss_popup(game, text, board)
        self.note("pop-up dismissed after %d Space presses" % presses)

    def press_and_watch(self, game, key, board, also=None, expect_change=False):
        """Presses an arrow and reports what the screen did: ("board", new
        board), ("popup", text number), (name, None) for a frame of `also`
        (a dict of name to frame), or ("nothing", None)."""
        also = also or {}

        def changed(image):
            for name, frame in also.items():
                if image == frame:
                    return name, None
            index = self.message_on(image.crop(*MESSAGE_REGION))
            if index is not None:
                return "popup", index
            seen = self.read_board(image)
            if seen != board and board_model.is_whole_board(seen):
                return "board", seen
            return None

        if expect_change:
            result = self.press_until(key, changed, "effect of " + key, game, required=False)
        else:
            result = self.press_until(key, changed, "effect of " + key, game,
                                      timeout=QUIET_SECONDS, tries=QUIET_TRIES, required=False)
        if result is not None:
            return result[0]
        image = self.screen()
        if self.read_board(image) != board:
            self.fail_with(image, "after %s the screen shows neither the board nor a pop-up"
                           % key)
        return "nothing", None

    def dismiss_popup(self, game, shown_text, board):
        """Presses Space until the pop-up goes, checking that every press that
        leaves it up shows another text. Returns the number of presses."""
        shown = self.screen(MESSAGE_REGION)
        for presses in range(1, MOST_SPACE_PRESSES + 1):
            def changed(image):
                return image != shown and (image,)
            (now_shown,), _, _ = self.press_until("space", changed, "change of the pop-up",
                                                  game, region=MESSAGE_REGION)
            text = self.message_on(now_shown)
            if text is None:
                self.wait_for(lambda image: self.read_board(image) == board,
                              "board after the pop-up went", 1.0, game)
                return presses
            self.assertNotEqual(text, shown_text, "Space showed the same text again")
            shown_text, shown = text, now_shown
        self.fail("the pop-up was still up after %d Space presses" % MOST_SPACE_PRESSES)

    def slide(self, game, board, player, direction):
        """Slides the player's piece; returns the new board. Only the two
        cells concerned are watched while the key is down (small looks
        leave the game its time), then the whole board is checked."""
        wanted = board_model.slid(board, player, direction)
        cells = [board_model.find(board, player), board_model.find(wanted, player)]
        region, expected_cells = self.cells_drawn(wanted, cells)
        self.press_until(direction, lambda image: image == expected_cells,
                         "%s sliding piece %d" % (direction, player), game, region=region)
        self.wait_for(lambda image: self.read_board(image) == wanted,
                      "board after the slide", 1.0, game)
        return wanted

    def bump(self, game, direction):
        """Presses an arrow that bumps into a piece; returns the number of
        the pop-up text that comes up."""
        text, _, _ = self.press_until(direction, self.message_on, "pop-up on a bump", game,
                                      region=MESSAGE_REGION)
        return text

    def bump_nearest(self, game, board, player):
        """Walks the player's piece to the nearest other piece it can reach
        and bumps into it, leaving the pop-up up. Returns the number of the
        text shown and the board, or None when no piece is within reach."""
        routes = [route for route in (board_model.route_to_bump(board, player, piece)
                                      for piece in range(10) if piece != player) if route]
        if not routes:
            return None
        route = min(routes, key=len)
        for direction in route[:-1]:
            board = self.slide(game, board, player, direction)
        return self.bump(game, route[-1]), board

    def cells_drawn(self, board, cells):
        """The screen rectangle covering two neighbouring cells, and how it
        shows them for `board`."""
        top, left = min(r for r, _ in cells), min(c for _, c in cells)
        rows = max(r for r, _ in cells) - top + 1
        columns = max(c for _, c in cells) - left + 1
        black = bytes(expected.CELL * 4)
        lines = []
        for r in range(top, top + rows):
            for y in range(expected.CELL):
                lines.append(b"".join(
                    black if board[r][c] == board_model.EMPTY else self.tiles[board[r][c]].row(y)
                    for c in range(left, left + columns)))
        region = (left * expected.CELL, top * expected.CELL, columns * expected.CELL,
                  rows * expected.CELL)
        return region, Image(region[2], region[3], b"".join(lines))

    def find_player(self, game, board, ending=None):
        """Presses arrows until only one piece can be the player's. Returns
        (player, board, slides made, pieces bumped, pop-ups seen); the player
        is None when the board cannot tell, and "ended" when the screen
        showed ending(slides made), a frame that ends the game."""
        candidates = set(range(10))
        slides = 0
        bumps = []  # (board, direction) of each bump, resolved at the end
        popups = 0
        while len(candidates) > 1:
            direction = self._most_telling_direction(board, candidates)
            if direction is None:
                return None, board, slides, [], popups
            groups = {"slide": set(), "bump": set(), "nothing": set()}
            for piece in candidates:
                groups[board_model.outcome(board, piece, direction)].add(piece)
            also = {"end": ending(slides)} if ending else None
            what, detail = self.press_and_watch(game, direction, board, also)
            if what == "end":
                return "ended", board, slides, [], popups
            if what == "board":
                movers = [p for p in groups["slide"]
                          if board_model.slid(board, p, direction) == detail]
                self.assertEqual(len(movers), 1, "%s changed the board in a way no slide "
                                 "explains: %r -> %r" % (direction, board, detail))
                candidates = set(movers)
                board = detail
                slides += 1
            elif what == "popup":
                self.assertTrue(groups["bump"], "a pop-up where no piece could have bumped")
                candidates = groups["bump"]
                bumps.append((board, direction))
                popups += 1
                self.dismiss_popup(game, detail, board)
            else:
                self.assertTrue(groups["nothing"], "%s did nothing, but every piece that "
                                "could be the player's would have acted" % direction)
                candidates = groups["nothing"]
        player = candidates.pop()
        bumped = []
        for before, direction in bumps:
            r, c = board_model.neighbour(board_model.find(before, player), direction)
            bumped.append(before[r][c])
        return player, board, slides, bumped, popups

    @staticmethod
    def _most_telling_direction(board, candidates):
        """The arrow that best narrows the candidates: slides name the piece
        at once, and bumps cost a pop-up to dismiss."""
        best, best_score = None, None
        for direction in board_model.DIRECTIONS:
            groups = {"slide": 0, "bump": 0, "nothing": 0}
            for piece in candidates:
                groups[board_model.outcome(board, piece, direction)] += 1
            if groups["slide"] == 0 and max(groups.values()) == len(candidates):
                continue  # every candidate would do the same: tells nothing
            score = (groups["slide"], -groups["bump"])
            if best_score is None or score > best_score:
                best, best_score = direction, score
        return best
