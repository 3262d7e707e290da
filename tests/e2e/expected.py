"""What the screen should show: frames drawn with the game's font by our own
small drawing program, and the piece tiles read from the sprite sheet."""
import struct
import subprocess

from harness.settings import repo_file, setting
from harness.xserver import SCREEN_HEIGHT, SCREEN_WIDTH, Image

FRAME_BYTES = SCREEN_WIDTH * SCREEN_HEIGHT * 4
CELL = 100
BOARD_ROWS = 7
BOARD_COLUMNS = 10

# The start of each pop-up text: enough letters to tell all thirteen apart.
MESSAGE_STARTS = (
    "Lorem ipsum dolor sit",
    "Nullam ante sapien,",
    "Duis pharetra conseq",
    "Cum sociis natoque pe",
    "Nullam vitae justo id",
    "Integer convallis dol",
    "Donec bibendum ipsum",
    "Sed diam nonummy nibh",
    "Ut wisi enim ad minim",
    "Duis autem vel eum ir",
    "Ut enim ad minim veni",
    "Duis aute irure dolor",
    "Excepteur sint occaec",
)
MESSAGE_X = 100
MESSAGE_Y = 100
MESSAGE_CHAR = 8  # the library's built-in font is 8 by 8
MESSAGE_START_WIDTH = 16 * MESSAGE_CHAR  # the first 16 letters tell them apart


def draw(commands):
    """Frames drawn by expected_frame: one per "emit" in `commands`."""
    script = "".join(line + "\n" for line in commands)
    result = subprocess.run([setting("E2E_EXPECTED_FRAME"), repo_file("bmp/font.pcx")],
                            input=script.encode(), stdout=subprocess.PIPE, check=True)
    data = result.stdout
    return [Image(SCREEN_WIDTH, SCREEN_HEIGHT, data[i:i + FRAME_BYTES])
            for i in range(0, len(data), FRAME_BYTES)]


def caption_frame():
    return draw(["text game centre 160 40 white none brendolt presents", "emit"])[0]


def title_frames():
    """The idle title screen with START selected, then with EXIT selected."""
    title = "text game right 700 40 white none kestrelle"
    return draw([
        title,
        "text game left 310 420 black white  START ",
        "text game left 310 440 white none  Exit ",
        "emit",
        title,
        "text game left 310 420 white none  Start ",
        "text game left 310 440 black white  EXIT ",
        "emit",
    ])


def score_frame(score):
    return draw(["text game centre 300 50 white none your final score was:",
                 "text game centre 300 70 white none score:%d" % score, "emit"])[0]


def message_starts():
    """The first letters of each pop-up text as drawn at (100, 100): white
    on an opaque black box, in the built-in font."""
    commands = []
    for start in MESSAGE_STARTS:
        commands += ["text builtin left %d %d white black %s" % (MESSAGE_X, MESSAGE_Y, start[:16]),
                     "emit"]
    return [frame.crop(MESSAGE_X, MESSAGE_Y, MESSAGE_START_WIDTH, MESSAGE_CHAR)
            for frame in draw(commands)]


def read_bmp(path):
    """An uncompressed 24- or 32-bit BMP as an Image (magenta kept as is)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] != b"BM":
        raise ValueError(path + " is not a BMP file")
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3):
        raise ValueError("%s: %d bits, compression %d not read here" % (path, bits, compression))
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source_row = abs(height) - 1 - y if height > 0 else y
        start = offset + source_row * stride
        row = bytearray(width * 4)
        source = data[start:start + width * step]
        row[0::4] = source[0::step]
        row[1::4] = source[1::step]
        row[2::4] = source[2::step]
        rows.append(bytes(row))
    return Image(width, abs(height), b"".join(rows))


def piece_tiles():
    """Each piece's tile as the puzzle should show it: magenta left black."""
    sheet = read_bmp(repo_file("bmp/spritesheet.bmp"))
    magenta = b"\xff\x00\xff\x00"
    tiles = []
    for piece in range(10):
        tile = sheet.crop((piece % 5) * CELL, (piece // 5) * CELL, CELL, CELL)
        pixels = bytearray(tile.pixels)
        for i in range(0, len(pixels), 4):
            if pixels[i:i + 4] == magenta:
                pixels[i:i + 4] = bytes(4)
        tiles.append(Image(CELL, CELL, bytes(pixels)))
    return tiles
