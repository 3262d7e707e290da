"""The ways the suites damage the game's data files, and what the game must
say of each: the damaged-file suite on Linux and the message-box suite on
Windows use the same table."""
import os
import struct

SHEET = "bmp/spritesheet.bmp"
FONT = "bmp/font.pcx"
SOUND = "wav/bgsound.wav"


def patch(path, offset, data):
    with open(path, "r+b") as file:
        file.seek(offset)
        file.write(bytes.fromhex(data))


def cut_at(path, size):
    os.truncate(path, size)


def blank_pcx(path):
    """The picture's pixels all black, header and palette kept: a sound
    picture, but one that holds no glyph."""
    with open(path, "rb") as file:
        data = file.read()
    ymin, = struct.unpack_from("<H", data, 6)
    ymax, = struct.unpack_from("<H", data, 10)
    bytes_per_line, = struct.unpack_from("<H", data, 66)
    line = b""
    left = bytes_per_line
    while left >= 63:
        line += b"\xff\x00"
        left -= 63
    if left:
        line += bytes((0xc0 + left, 0))
    with open(path, "wb") as file:
        file.write(data[:128] + line * (ymax - ymin + 1) + data[-769:])


# How each row damages its file: a patch is (offset, bytes in hex).
DAMAGES = {
    "missing": os.remove,
    "empty": lambda path: cut_at(path, 0),
    "cut-in-half": lambda path: cut_at(path, os.path.getsize(path) // 2),
    "one-byte-short": lambda path: cut_at(path, os.path.getsize(path) - 1),
    "directory": lambda path: (os.remove(path), os.mkdir(path)),
    "unreadable": lambda path: os.chmod(path, 0),
    "pcx-no-glyph": blank_pcx,
}
PATCHES = {
    # sprite sheet
    "bmp-signature": (0, "4258"),
    "bmp-65536-a-side": (18, "0000010000000100"),
    "bmp-32768-a-side": (18, "0080000000800000"),
    "bmp-top-down": (22, "38ffffff"),
    "bmp-too-narrow": (18, "90010000"),
    "bmp-pixel-offset": (10, "ffffff7f"),
    "bmp-rle8-on-24-bit-data": (28, "080001000000"),
    # font
    "pcx-signature": (0, "00"),
    "pcx-65536-wide": (4, "00000000ffff"),
    "pcx-xmin-past-xmax": (4, "f0ff"),
    "pcx-65535-byte-lines": (66, "ffff"),
    "pcx-four-planes": (65, "04"),
    # sound
    "wav-signature": (0, "52494658"),
    "wav-24-bit": (34, "1800"),
    "wav-six-channels": (22, "0600"),
    "wav-rate-0": (24, "00000000"),
    "wav-data-2-gib": (40, "ffffff7f"),
    "wav-float": (20, "0300"),
}


def damage(path, how):
    if how.startswith("cut-at-"):
        cut_at(path, int(how[len("cut-at-"):]))
    elif how in PATCHES:
        patch(path, *PATCHES[how])
    else:
        DAMAGES[how](path)


DAMAGED = "the file is damaged"
# Each refusal's message is "Error loading FILE: REASON".
REFUSED = [(SHEET, how, reason) for how, reason in (
    ("missing", "the file is missing"),
    ("empty", DAMAGED + " (too short for a BMP header)"),
    ("cut-at-10", DAMAGED + " (too short for a BMP header)"),
    ("cut-at-40", DAMAGED + " (too short for a BMP header)"),
    ("cut-at-54", DAMAGED + " (pixel data cut short)"),
    ("cut-in-half", DAMAGED + " (pixel data cut short)"),
    ("one-byte-short", DAMAGED + " (pixel data cut short)"),
    ("directory", "it is a folder, not a file"),
    ("unreadable", "the file cannot be read (Permission denied)"),
    ("bmp-signature", DAMAGED + " (not a BMP file)"),
    ("bmp-65536-a-side", DAMAGED + " (picture too large)"),
    ("bmp-32768-a-side", DAMAGED + " (picture too large)"),
    ("bmp-top-down", DAMAGED + " (picture too large)"),
    ("bmp-too-narrow", "the picture is 400 by 200 pixels; at least 500 by 200 are needed"),
    ("bmp-pixel-offset", DAMAGED + " (pixel data offset outside the file)"),
    ("bmp-rle8-on-24-bit-data", DAMAGED + " (compressed run outside the picture)"))] + [
    (FONT, how, reason) for how, reason in (
        ("missing", "the file is missing"),
        ("empty", DAMAGED + " (too short for a PCX header)"),
        ("cut-at-64", DAMAGED + " (too short for a PCX header)"),
        ("cut-at-128", DAMAGED + " (pixel data cut short)"),
        ("cut-at-1000", DAMAGED + " (pixel data cut short)"),
        ("one-byte-short", DAMAGED + " (256-colour palette missing)"),
        ("directory", "it is a folder, not a file"),
        ("unreadable", "the file cannot be read (Permission denied)"),
        ("pcx-signature", DAMAGED + " (not a PCX file)"),
        ("pcx-65536-wide", DAMAGED + " (picture too large)"),
        ("pcx-xmin-past-xmax", DAMAGED + " (negative picture size)"),
        ("pcx-65535-byte-lines", DAMAGED + " (scan line length does not fit the width)"),
        ("pcx-four-planes", DAMAGED + " (unsupported bits per pixel)"),
        ("pcx-no-glyph", DAMAGED + " (no glyph in the font picture)"))]
# The shipped files first: the baseline every damaged sound is held to.
SILENT = ["none-damaged", "missing", "empty", "cut-at-20", "cut-at-44", "cut-in-half",
          "directory", "unreadable", "wav-signature", "wav-24-bit", "wav-six-channels",
          "wav-rate-0", "wav-data-2-gib", "wav-float"]
