"""What the screen should show, as our drawer of expected frames (the
setting KESTRELLE_EXPECTED_FRAME, run with the game's font) draws it: whole
frames of the scenes, and the named screen regions that the coarse "is this
scene showing" checks look at. The layout's numbers live in the drawer alone."""
import functools
import subprocess

from .settings import repo_file, setting
from .image import Image
from .layout import SCREEN_HEIGHT, SCREEN_WIDTH

FRAME_BYTES = SCREEN_WIDTH * SCREEN_HEIGHT * 4


def _drawer(*arguments, commands=()):
    script = "".join(line + "\n" for line in commands)
    return subprocess.run([setting("KESTRELLE_EXPECTED_FRAME"), repo_file("bmp/font.pcx")]
                          + list(arguments), input=script.encode(), stdout=subprocess.PIPE,
                          check=True).stdout


@functools.lru_cache(maxsize=None)
def regions():
    """Each region's name and its (x, y, width, height)."""
    found = {}
    for line in _drawer("regions").decode().splitlines():
        name, *numbers = line.split()
        found[name] = tuple(int(number) for number in numbers)
    return found


def region(name):
    return regions()[name]


def draw(*commands):
    """One frame for each command: "intro", "title start", "title exit",
    "score N" or "message_start TEXT"."""
    data = _drawer(commands=commands)
    if len(data) != FRAME_BYTES * len(commands):
        raise RuntimeError("the drawer gave %d bytes for %d frames" % (len(data), len(commands)))
    return [Image(SCREEN_WIDTH, SCREEN_HEIGHT, data[i:i + FRAME_BYTES])
            for i in range(0, len(data), FRAME_BYTES)]


@functools.lru_cache(maxsize=None)
def intro_frame():
    return draw("intro")[0]


@functools.lru_cache(maxsize=None)
def title_frame(selection):
    """The idle title with "start" or "exit" selected."""
    return draw("title " + selection)[0]


@functools.lru_cache(maxsize=None)
def score_frame(score):
    return draw("score %d" % score)[0]
