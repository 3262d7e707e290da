"""What the puzzle should show: the start of each pop-up text as drawn, and
the piece tiles read from the sprite sheet. (The frames of the scenes and
the screen regions come from the harness's drawer.)"""
import functools
import struct

from . import frames
from .layout import SHEET_COLUMNS, SHEET_ROWS, TILE_SIZE
from .settings import repo_file
from .image import Image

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


def message_region():
    """Where the pop-up draws the first letters of its text."""
    return frames.region("message_start")


@functools.lru_cache(maxsize=None)
def message_starts():
    """What message_region() shows for each pop-up text, in order."""
    return [frame.crop(*message_region())
            for frame in frames.draw(*("message_start " + start for start in MESSAGE_STARTS))]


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


@functools.lru_cache(maxsize=None)
def piece_tiles():
    """Each piece's tile as the puzzle should show it: magenta left black."""
    sheet = read_bmp(repo_file("bmp/spritesheet.bmp"))
    magenta = b"\xff\x00\xff\x00"
    tiles = []
    for piece in range(SHEET_COLUMNS * SHEET_ROWS):
        tile = sheet.crop((piece % SHEET_COLUMNS) * TILE_SIZE, (piece // SHEET_COLUMNS) * TILE_SIZE,
                          TILE_SIZE, TILE_SIZE)
        pixels = bytearray(tile.pixels)
        for i in range(0, len(pixels), 4):
            if pixels[i:i + 4] == magenta:
                pixels[i:i + 4] = bytes(4)
        tiles.append(Image(TILE_SIZE, TILE_SIZE, bytes(pixels)))
    return tiles
