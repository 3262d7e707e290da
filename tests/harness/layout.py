"""The screen's size, the tile layout and the intro's caption as the tests
know them, read once from the C++ tests' own record of them,
tests/support/layout.h."""
import os
import re

_HEADER = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                       "support", "layout.h")


def _numbers():
    with open(_HEADER, encoding="utf-8") as header:
        return {name: int(value) for name, value in
                re.findall(r"^constexpr int (\w+) = (\d+);", header.read(), re.MULTILINE)}


_NUMBERS = _numbers()
SCREEN_WIDTH = _NUMBERS["screen_width"]
SCREEN_HEIGHT = _NUMBERS["screen_height"]
TILE_SIZE = _NUMBERS["tile_size"]
SHEET_COLUMNS = _NUMBERS["sheet_columns"]
SHEET_ROWS = _NUMBERS["sheet_rows"]
INTRO_CAPTION_CENTRE_X = _NUMBERS["intro_caption_centre_x"]
INTRO_CAPTION_Y = _NUMBERS["intro_caption_y"]
