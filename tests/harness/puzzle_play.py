"""Playing the puzzle from the screen, for the suites that play it (each
function takes the running test case): the board of the setup log, which
piece is the player's, slides, bumps, the pop-up, and the one walk to a
piece that bumps into it."""
import time

from . import board as board_model
from . import expected
from . import frames
from .layout import TILE_SIZE
from .image import Image

# An arrow press that changes nothing shows nothing: this long without a
# change (many logic steps) counts as "nothing happened", and it must happen
# twice to count.
QUIET_SECONDS = 0.5
QUIET_TRIES = 2
# A Space press dismisses the pop-up about once in 30; this many presses
# without it would be a fault (the odds of a sound game: about 1 in 800000).
MOST_SPACE_PRESSES = 400
# The rest after each of those presses, half the press rule's: the game
# needs a logic step to see the key up before the next press counts. A press
# it misses shows nothing and is made again by the press rule 1.8 s later,
# what 36 presses save, so the shorter rest pays while fewer than one press
# in 36 is missed (on a busy machine about one in 140 was). A won game makes
# some 240 of them.
SPACE_GAP = 0.05
# How long the pop-up's region holds still to be read as a whole frame:
# three frames.
SETTLE_SECONDS = 0.05
# Boards on which the player's piece cannot be told, slide or bump are
# rare: a suite that needs one tries at most this many (on_some_board).
BOARD_ATTEMPTS = 3


def read_board(image):
    return board_model.read_screen(image, expected.piece_tiles())


def message_on(image):
    """The pop-up text whose start `image` (the message region) shows, as a
    number counted from 1 (so that any text is true), or None."""
    for index, start in enumerate(expected.message_starts()):
        if image == start:
            return index + 1
    return None


def start_puzzle(case, game, log_lines_before=0):
    """From the title screen with START selected: the harness's START, the
    setup log, and the board drawn as the log tells. Returns (board, frame,
    the moment START was chosen)."""
    press = case.session.start_game(game)
    if press is None:
        case.give_up(game, "a game", "no blink and setup log after START")
    wanted = log_lines_before + board_model.SETUP_LOG_LINES
    case.assertTrue(game.wait_for_lines(wanted, 5.0),
                    "setup log: %r" % game.stdout_lines()[log_lines_before:])
    lines = game.stdout_lines()
    case.assertEqual(len(lines), wanted, "extra lines on standard output: %r" % lines)
    logged = board_model.parse_setup_log(lines[log_lines_before:])
    frame, _ = case.wait_for(lambda image: read_board(image) == logged,
                             "board of the setup log", 5.0, game)
    return logged, frame, press.down_at


def new_board(case, game, attempt):
    """Escape to the title and a pause before the next START: the board is
    seeded by the clock's second."""
    case.leave_puzzle(game)
    time.sleep(1.0)
    return start_puzzle(case, game, board_model.SETUP_LOG_LINES * (attempt + 1))


def on_some_board(case, game, board, frame, try_board, what):
    """try_board(board, frame) on the board shown, and while it returns None
    on another (new_board), at most BOARD_ATTEMPTS boards; returns what it
    returned, or fails the case: "no board out of 3 <what>"."""
    for attempt in range(BOARD_ATTEMPTS):
        result = try_board(board, frame)
        if result is not None:
            return result
        if attempt + 1 < BOARD_ATTEMPTS:
            board, frame, _ = new_board(case, game, attempt)
    case.fail("no board out of %d %s" % (BOARD_ATTEMPTS, what))


def slide_and_bump(case, game):
    """From the title with START selected: a puzzle game whose board is drawn
    as the setup log tells, with a slide of the player's piece and a bump into
    another piece, its pop-up dismissed. (A board that cannot tell the
    player's piece, or lets it not slide, is left for another.) The game
    stays on that board; returns the player's piece and the board."""
    def try_board(board, frame):
        case.assertTrue(board_model.outside_board_is_black(frame),
                        "the strips right of and below the board are black")
        player, board, slides, bumped, popups = find_player(case, game, board)
        if player is None:
            return None
        case.note("player's piece %d, found with %d slide(s) and %d bump(s)"
                  % (player, slides, len(bumped)))
        if slides == 0:
            board, slides = make_a_slide(case, game, board, player)
        if slides == 0:
            return None
        if popups == 0:
            text, board = bump_nearest(case, game, board, player)
            presses = dismiss_popup(case, game, text, board)
            case.note("pop-up dismissed after %d Space presses" % presses)
        return player, board

    board, frame, _ = start_puzzle(case, game)
    return on_some_board(case, game, board, frame, try_board,
                         "let the player's piece slide")


def make_a_slide(case, game, board, player):
    for direction in board_model.DIRECTIONS:
        if board_model.outcome(board, player, direction) == "slide":
            return slide(case, game, board, player, direction), 1
    return board, 0


def press_and_watch(case, game, key, board):
    """Presses an arrow and reports what the screen did: ("board", new
    board), ("popup", text number) or ("nothing", None)."""
    message = expected.message_region()

    def changed():
        image = case.screen()
        index = message_on(image.crop(*message))
        if index is not None:
            return "popup", index
        seen = read_board(image)
        if seen != board and board_model.is_whole_board(seen):
            return "board", seen
        return None

    press = case.session.press_until(key, changed, game=game, timeout=QUIET_SECONDS,
                                     tries=QUIET_TRIES)
    if press is not None:
        return press.value
    case.check_running(game, "effect of " + key)
    image = case.screen()
    if read_board(image) != board:
        case.fail_with(image, "after %s the screen shows neither the board nor a pop-up" % key)
    return "nothing", None


def settled(case, game, region, image):
    """The region once it has held still for a few frames from `image` on:
    a grab can catch the screen as a frame is being put there, showing
    neither the last text nor the next."""
    last, since = image, time.monotonic()

    def held(now):
        nonlocal last, since
        if now != last:
            last, since = now, time.monotonic()
        return time.monotonic() - since >= SETTLE_SECONDS

    image, _ = case.wait_for(held, "the pop-up's region holding still", 1.0, game, region)
    return image


def dismiss_popup(case, game, shown_text, board, ending=None):
    """Presses Space until the pop-up goes, checking that every press that
    leaves it up shows another text. Returns the number of presses, or None
    when the screen showed `ending` (a frame that ends the game: after the
    last greeting, Space brings the final score) instead of the board."""
    region = expected.message_region()
    shown = case.screen(region)
    for presses in range(1, MOST_SPACE_PRESSES + 1):
        press = case.press_expecting("space", lambda image: image != shown and (image,),
                                     "change of the pop-up", game, region, gap=SPACE_GAP)
        now_shown = press.value[0]
        text = message_on(now_shown)
        if text is None:
            # A known text is read whole; anything else is read again.
            now_shown = settled(case, game, region, now_shown)
            text = message_on(now_shown)
        if text is None:
            def ended(image):
                return ending is not None and image == ending

            image, _ = case.wait_for(lambda image: ended(image) or read_board(image) == board,
                                     "board after the pop-up went", 1.0, game)
            return None if ended(image) else presses
        case.assertNotEqual(text, shown_text, "Space showed the same text again")
        shown_text, shown = text, now_shown
    case.fail("the pop-up was still up after %d Space presses" % MOST_SPACE_PRESSES)


def slide(case, game, board, player, direction):
    """Slides the player's piece; returns the new board. Only the two cells
    concerned are watched while the key is down (small looks leave the game
    its time), then the whole board is checked."""
    wanted = board_model.slid(board, player, direction)
    cells = [board_model.find(board, player), board_model.find(wanted, player)]
    region, expected_cells = cells_drawn(wanted, cells)
    case.press_expecting(direction, lambda image: image == expected_cells,
                         "%s sliding piece %d" % (direction, player), game, region)
    case.wait_for(lambda image: read_board(image) == wanted, "board after the slide", 1.0, game)
    return wanted


def bump(case, game, direction):
    """Presses an arrow that bumps into a piece; returns the number of the
    pop-up text that comes up."""
    return case.press_expecting(direction, message_on, "pop-up on a bump", game,
                                expected.message_region()).value


def walk(case, game, board, player, directions):
    """Slides the player's piece one cell for each direction; returns the
    board after."""
    for direction in directions:
        board = slide(case, game, board, player, direction)
    return board


def walk_and_bump(case, game, board, player, route):
    """Slides along a route that ends with a bump, and bumps, leaving the
    pop-up up. Returns the number of the text shown and the board."""
    board = walk(case, game, board, player, route[:-1])
    return bump(case, game, route[-1]), board


def bump_nearest(case, game, board, player):
    """Walks the player's piece to the nearest other piece it can reach and
    bumps into it, leaving the pop-up up. Returns the number of the text
    shown and the board, or None when no piece is within reach."""
    routes = [route for route in (board_model.route_to_bump(board, player, piece)
                                  for piece in range(10) if piece != player) if route]
    if not routes:
        return None
    return walk_and_bump(case, game, board, player, min(routes, key=len))


def cells_drawn(board, cells):
    """The screen rectangle covering two neighbouring cells, and how it shows
    them for `board`."""
    tiles = expected.piece_tiles()
    top, left = min(r for r, _ in cells), min(c for _, c in cells)
    rows = max(r for r, _ in cells) - top + 1
    columns = max(c for _, c in cells) - left + 1
    black = bytes(TILE_SIZE * 4)
    lines = []
    for r in range(top, top + rows):
        for y in range(TILE_SIZE):
            lines.append(b"".join(
                black if board[r][c] == board_model.EMPTY else tiles[board[r][c]].row(y)
                for c in range(left, left + columns)))
    region = (left * TILE_SIZE, top * TILE_SIZE, columns * TILE_SIZE, rows * TILE_SIZE)
    return region, Image(region[2], region[3], b"".join(lines))


def find_player(case, game, board, ending=None):
    """Presses arrows until only one piece can be the player's. Returns
    (player, board, slides made, pieces bumped, pop-ups seen); the player is
    None when the board cannot tell, and "ended" when the screen showed
    ending(slides made), a frame that ends the game."""
    candidates = set(range(10))
    slides = 0
    bumps = []  # (board, direction) of each bump, resolved at the end
    popups = 0
    while len(candidates) > 1:
        direction = _most_telling_direction(board, candidates)
        if direction is None:
            return None, board, slides, [], popups
        groups = {"slide": set(), "bump": set(), "nothing": set()}
        for piece in candidates:
            groups[board_model.outcome(board, piece, direction)].add(piece)
        what, detail = press_and_watch(case, game, direction, board)
        if what == "board":
            movers = [p for p in groups["slide"]
                      if board_model.slid(board, p, direction) == detail]
            case.assertEqual(len(movers), 1, "%s changed the board in a way no slide "
                             "explains: %r -> %r" % (direction, board, detail))
            candidates = set(movers)
            board = detail
            slides += 1
        elif what == "popup":
            case.assertTrue(groups["bump"], "a pop-up where no piece could have bumped")
            candidates = groups["bump"]
            bumps.append((board, direction))
            popups += 1
            if dismiss_popup(case, game, detail, board, ending and ending(slides)) is None:
                return "ended", board, slides, [], popups
        else:
            case.assertTrue(groups["nothing"], "%s did nothing, but every piece that "
                            "could be the player's would have acted" % direction)
            candidates = groups["nothing"]
    player = candidates.pop()
    bumped = []
    for before, direction in bumps:
        r, c = board_model.neighbour(board_model.find(before, player), direction)
        bumped.append(before[r][c])
    return player, board, slides, bumped, popups


def _most_telling_direction(board, candidates):
    """The arrow that best narrows the candidates: slides name the piece at
    once, and bumps cost a pop-up to dismiss."""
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


# -- the stages of a game, for a suite that does something at each ---------
# Each reaches its stage from the game's start (stage(case, game)).


def at_intro(case, game):
    case.wait_for_frame(frames.intro_frame(), "the intro", 15, game)


def at_title(case, game):
    case.reach_title(game)


def in_menu_countdown(case, game):
    """START chosen: the menu blinks for 40 steps before the game."""
    case.reach_title(game)
    menu_region = frames.region("title_menu")
    menu = case.screen(menu_region)
    case.press_expecting("space", lambda image: image != menu, "the menu's blink", game,
                         menu_region)


def in_play(case, game):
    case.reach_title(game)
    start_puzzle(case, game)


def with_popup_up(case, game):
    """A bump into the nearest piece: the pop-up stays up."""
    case.reach_title(game)

    def try_board(board, frame):
        player, board, _, _, _ = find_player(case, game, board)
        # The piece walled in, or not to be told: another board.
        if player is not None and bump_nearest(case, game, board, player) is not None:
            return True
        return None

    board, frame, _ = start_puzzle(case, game)
    on_some_board(case, game, board, frame, try_board, "let the player's piece bump")


STAGES = (at_intro, at_title, in_menu_countdown, in_play, with_popup_up)
