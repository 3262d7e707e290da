"""The harness's one table of key names: each key the tests press, by the
one name a test gives it, as every screen's input names it. A letter or a
digit is its own lower-case character. Nothing in the harness spells a key
another way; the screens (xserver.py, the page drivers) look a name up
here."""
import collections

# X's keysym name; the browser's KeyboardEvent.code and .key, and the
# Windows virtual key code the DevTools protocol gives with them; the W3C
# WebDriver actions' key value (from which the browser sets code and key).
Key = collections.namedtuple("Key", "keysym code key virtual webdriver")

_NAMED = {
    "space": Key("space", "Space", " ", 32, "\ue00d"),
    "escape": Key("Escape", "Escape", "Escape", 27, "\ue00c"),
    "return": Key("Return", "Enter", "Enter", 13, "\ue006"),  # U+E007 is the keypad's
    "up": Key("Up", "ArrowUp", "ArrowUp", 38, "\ue013"),
    "down": Key("Down", "ArrowDown", "ArrowDown", 40, "\ue015"),
    "left": Key("Left", "ArrowLeft", "ArrowLeft", 37, "\ue012"),
    "right": Key("Right", "ArrowRight", "ArrowRight", 39, "\ue014"),
    "alt": Key("Alt_L", "AltLeft", "Alt", 18, "\ue00a"),
    "shift": Key("Shift_L", "ShiftLeft", "Shift", 16, "\ue008"),
    "f4": Key("F4", "F4", "F4", 115, "\ue034"),
}


def key(name):
    """The Key of a harness key name."""
    if name in _NAMED:
        return _NAMED[name]
    if len(name) == 1 and (name.islower() or name.isdigit()):
        code = ("Key" if name.isalpha() else "Digit") + name.upper()
        return Key(name, code, name, ord(name.upper()), name)
    raise ValueError("no key named %r: the keys are %s, a lower-case letter or a digit"
                     % (name, ", ".join(_NAMED)))
