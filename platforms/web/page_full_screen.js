/*
 * Full screen, and the keys the page keeps for itself. The game is a
 * full-screen game, and Escape is one of its keys, which a browser in full
 * screen keeps to leave it. So the page asks for full screen only where the
 * browser lets it keep Escape for the game (the Keyboard Lock; not inside a
 * frame): at the first key or click the browser counts as the player's,
 * asked again at the next one until granted. Elsewhere the browser's own
 * full screen (F11) leaves Escape to the game. On a touch screen Back is one
 * of the controls, so full screen takes no key from the game there: a touch
 * on the controls asks for it (page_ask_full_screen_by_touch).
 */

// The events at which a browser may count the player's gesture (its
// activation): a key, a click, and a finger that lifts (one that lands,
// holds and slides gives no click). Sound and full screen start at them;
// the platform's sound takes this list (page.gestures).
var page_gestures = ['keydown', 'keyup', 'mousedown', 'pointerdown', 'pointerup', 'touchend',
                     'click'];
var page_full_screen_asked = false;

function page_ask_full_screen() {
  'use strict';
  var keyboard = navigator.keyboard;
  if (page_full_screen_asked || !document.fullscreenEnabled || !keyboard || !keyboard.lock ||
      (navigator.userActivation && !navigator.userActivation.isActive)) return;
  page_full_screen_asked = true;
  keyboard.lock(['Escape']).then(function () {
    return document.documentElement.requestFullscreen();
  }).catch(function () {
    keyboard.unlock();
    page_full_screen_asked = false;
  });
}

// Outside a frame, until granted.
function page_ask_full_screen_by_touch() {
  'use strict';
  if (document.fullscreenElement || !document.fullscreenEnabled || window.top !== window)
    return;
  var asked = document.documentElement.requestFullscreen();
  if (asked) asked.catch(function () {});
}

// Enter or Space press the page's buttons (the game's message's OK among
// them) in every browser, a window without the focus included.
function page_keep_keys() {
  'use strict';
  page_gestures.forEach(function (kind) {
    window.addEventListener(kind, page_ask_full_screen, true);
  });
  document.addEventListener('keydown', function (event) {
    if (event.target.tagName !== 'BUTTON' || (event.key !== 'Enter' && event.key !== ' ')) return;
    event.preventDefault();
    if (!event.repeat) event.target.click();
  });
  document.addEventListener('keyup', function (event) {
    if (event.target.tagName === 'BUTTON' && event.key === ' ') event.preventDefault();
  });
}
