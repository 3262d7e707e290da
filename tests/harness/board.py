"""The board as the log tells it and as the screen shows it, and routes on it."""
from collections import deque

from .layout import TILE_SIZE

BOARD_ROWS = 7
BOARD_COLUMNS = 10
EMPTY = -1
# The setup log the game writes at each START: one "r=" line a piece (its
# start index), then the board's rows.
PIECES = 10
SETUP_LOG_LINES = PIECES + BOARD_ROWS
DIRECTIONS = {"up": (-1, 0), "down": (1, 0), "left": (0, -1), "right": (0, 1)}


class LogError(AssertionError):
    pass


def is_setup_line(line):
    """Whether a line of the log is one of a setup log's ("r=" or a row)."""
    return line.startswith("r=") or line.lstrip("-")[:1].isdigit()


def parse_setup_log(lines):
    """The board of a setup log: an "r=" line a piece, then the rows."""
    if len(lines) != SETUP_LOG_LINES:
        raise LogError("setup log has %d lines, not %d: %r"
                       % (len(lines), SETUP_LOG_LINES, lines))
    for piece, line in enumerate(lines[:PIECES]):
        if not line.startswith("r=") or not line[2:].isdigit():
            raise LogError("line %d is not r=<number>: %r" % (piece + 1, line))
        if not 0 <= int(line[2:]) <= 69 - piece:
            raise LogError("start index out of range for piece %d: %r" % (piece, line))
    board = []
    for line in lines[PIECES:]:
        if not line.endswith(",") or line.count(",") != BOARD_COLUMNS:
            raise LogError("board line is not ten values each ended by a comma: %r" % line)
        board.append([int(value) for value in line[:-1].split(",")])
    pieces = sorted(value for row in board for value in row if value != EMPTY)
    if pieces != list(range(PIECES)):
        raise LogError("the board does not hold each piece once: %r" % board)
    return board


def is_whole_board(board):
    """Every cell read, and each piece on exactly one of them."""
    cells = [cell for row in board for cell in row]
    return None not in cells and sorted(c for c in cells if c != EMPTY) == list(range(PIECES))


def find(board, piece):
    for r in range(BOARD_ROWS):
        for c in range(BOARD_COLUMNS):
            if board[r][c] == piece:
                return r, c
    raise ValueError("piece %d is not on the board" % piece)


def neighbour(cell, direction):
    """The cell one step away, or None off the board."""
    r, c = cell[0] + DIRECTIONS[direction][0], cell[1] + DIRECTIONS[direction][1]
    if 0 <= r < BOARD_ROWS and 0 <= c < BOARD_COLUMNS:
        return r, c
    return None


def outcome(board, piece, direction):
    """What pressing `direction` does when `piece` is the player's piece:
    "slide", "bump" or "nothing"."""
    ahead = neighbour(find(board, piece), direction)
    if ahead is None:
        return "nothing"
    return "slide" if board[ahead[0]][ahead[1]] == EMPTY else "bump"


def slid(board, piece, direction):
    """The board after `piece` slides one cell in `direction`."""
    after = [row[:] for row in board]
    (r, c) = find(board, piece)
    (r2, c2) = neighbour((r, c), direction)
    after[r2][c2], after[r][c] = piece, EMPTY
    return after


def reachable_cells(board, piece):
    """The cells the piece can stand on: its own and every empty cell joined
    to it through empty cells."""
    start = find(board, piece)
    seen = {start}
    queue = deque([start])
    while queue:
        cell = queue.popleft()
        for direction in DIRECTIONS:
            ahead = neighbour(cell, direction)
            if ahead and ahead not in seen and board[ahead[0]][ahead[1]] == EMPTY:
                seen.add(ahead)
                queue.append(ahead)
    return seen


def reachable_pieces(board, piece):
    """The other pieces next to any cell the piece can stand on."""
    found = set()
    for cell in reachable_cells(board, piece):
        for direction in DIRECTIONS:
            ahead = neighbour(cell, direction)
            if ahead and board[ahead[0]][ahead[1]] not in (EMPTY, piece):
                found.add(board[ahead[0]][ahead[1]])
    return found


def route_to_bump(board, piece, target):
    """The shortest list of directions that slides `piece` next to `target`
    and ends with the bump into it, or None when it cannot be reached."""
    start = find(board, piece)
    came_from = {start: None}
    queue = deque([start])
    while queue:
        cell = queue.popleft()
        for direction in DIRECTIONS:
            ahead = neighbour(cell, direction)
            if ahead is None:
                continue
            if board[ahead[0]][ahead[1]] == target:
                path = [direction]
                while came_from[cell] is not None:
                    cell, step = came_from[cell]
                    path.append(step)
                return path[::-1]
            if ahead not in came_from and board[ahead[0]][ahead[1]] == EMPTY:
                came_from[ahead] = (cell, direction)
                queue.append(ahead)
    return None


def read_screen(frame, tiles):
    """The board the screen shows: a piece number, EMPTY for a black cell, or
    None for a cell that is neither (under a pop-up, or drawn wrongly)."""
    black_rows = bytes(TILE_SIZE * 4)
    board = []
    for r in range(BOARD_ROWS):
        row = []
        for c in range(BOARD_COLUMNS):
            first = frame.row(r * TILE_SIZE, c * TILE_SIZE, TILE_SIZE)
            found = None
            # The top row narrows the choice; the whole cell decides.
            candidates = [n for n, tile in enumerate(tiles) if tile.row(0) == first]
            if first == black_rows:
                candidates.append(EMPTY)
            for candidate in candidates:
                if _cell_matches(frame, r, c, None if candidate == EMPTY else tiles[candidate]):
                    found = candidate
                    break
            row.append(found)
        board.append(row)
    return board


def _cell_matches(frame, r, c, tile):
    black = bytes(TILE_SIZE * 4)
    for y in range(TILE_SIZE):
        expected = black if tile is None else tile.row(y)
        if frame.row(r * TILE_SIZE + y, c * TILE_SIZE, TILE_SIZE) != expected:
            return False
    return True


def outside_board_is_black(frame):
    """The strips right of and below the board stay black."""
    right = frame.crop(BOARD_COLUMNS * TILE_SIZE, 0,
                       frame.width - BOARD_COLUMNS * TILE_SIZE, frame.height)
    below = frame.crop(0, BOARD_ROWS * TILE_SIZE,
                       frame.width, frame.height - BOARD_ROWS * TILE_SIZE)
    return right.is_black() and below.is_black()


def greeting_route(board, piece, to_greet):
    """The list of directions with the fewest slides that bumps `piece` into
    every piece of `to_greet` once (a bump leaves the board as it is), or
    None when one of them cannot be reached: a shortest-path search over
    (cell, pieces greeted), where a slide costs one and a bump nothing."""
    targets = sorted(to_greet)
    everyone = (1 << len(targets)) - 1
    start = (find(board, piece), 0)
    slides = {start: 0}
    came_from = {start: None}
    queue = deque([start])
    while queue:
        state = queue.popleft()
        cell, greeted = state
        if greeted == everyone:
            route = []
            while came_from[state] is not None:
                state, step = came_from[state]
                route.append(step)
            return route[::-1]
        for direction in DIRECTIONS:
            ahead = neighbour(cell, direction)
            if ahead is None:
                continue
            there = board[ahead[0]][ahead[1]]
            if there in (EMPTY, piece):
                after, cost = (ahead, greeted), 1
            elif there in targets and not greeted & (1 << targets.index(there)):
                after, cost = (cell, greeted | (1 << targets.index(there))), 0
            else:
                continue
            if slides[state] + cost < slides.get(after, float("inf")):
                slides[after] = slides[state] + cost
                came_from[after] = (state, direction)
                if cost:
                    queue.append(after)
                else:
                    queue.appendleft(after)
    return None
