"""The harness's key names as WebDriver names the physical keys (the key
values of the W3C WebDriver actions, from which the browser sets the
events' `code` and `key`), for the engines driven through WebDriver.
Names are matched without regard to case, as the suites spell them
("Up" or "up", "Shift_L", "Return")."""

_VALUES = {
    "space": "\ue00d",
    "escape": "\ue00c",
    "return": "\ue006",  # code Enter (U+E007 would be the keypad's)
    "up": "\ue013",
    "down": "\ue015",
    "left": "\ue012",
    "right": "\ue014",
    "shift": "\ue008",
    "shift_l": "\ue008",
    "shift_r": "\ue050",
    "alt": "\ue00a",
    "alt_l": "\ue00a",
    "f4": "\ue034",
}


def key_value(name):
    """The WebDriver key value of a harness key name: a named key's, or
    a letter's or digit's own character."""
    lowered = name.lower()
    if lowered in _VALUES:
        return _VALUES[lowered]
    if len(name) == 1 and name.isalnum():
        return lowered
    raise ValueError("no WebDriver key for %r" % name)



# Before the page's own scripts: a key the player lets go while another
# tab is in front goes up there, never in the game's page. A browser
# driven through WebDriver keeps its own note of each key held, and marks a
# key pressed again after it as a repeat, which the page drops; so the
# driver lets such a key go in the page, where this stops it before the
# page's own handlers hear it.
UNSEEN_KEY_UPS = """
window.addEventListener('keyup', function (event) {
  if (window.__kestrelleUnseenKeyUps) event.stopImmediatePropagation();
}, true);
"""


def let_go_unseen(driver, held):
    """Lets the keys named in `held` go in `driver`'s page without the page
    hearing it (the page has UNSEEN_KEY_UPS first)."""
    if not held:
        return
    driver.script("window.__kestrelleUnseenKeyUps = true;")
    try:
        for name in list(held):
            driver.key_up(name)
    finally:
        driver.script("window.__kestrelleUnseenKeyUps = false;")
