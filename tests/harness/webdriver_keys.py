"""The harness's key names as WebDriver names the physical keys (the key
values of the W3C WebDriver actions, from which the browser sets the
events' `code` and `key`), for the engines driven through WebDriver. A
name is first read as every engine reads it (browser.browser_key), then
given the WebDriver value of its physical key."""
from .browser import browser_key

# By KeyboardEvent.code.
_VALUES = {
    "Space": "\ue00d",
    "Escape": "\ue00c",
    "Enter": "\ue006",  # U+E007 would be the keypad's
    "ArrowUp": "\ue013",
    "ArrowDown": "\ue015",
    "ArrowLeft": "\ue012",
    "ArrowRight": "\ue014",
    "ShiftLeft": "\ue008",
    "AltLeft": "\ue00a",
    "F4": "\ue034",
}


def key_value(name):
    """The WebDriver key value of a harness key name: a named key's, or
    a letter's or digit's own character."""
    code, key, _ = browser_key(name)
    return _VALUES.get(code, key)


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
