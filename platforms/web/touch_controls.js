/*
 * The game's six keys for a touch screen: the four arrows as a pad, Space
 * and Back (Escape), beside the game's screen (touch_controls.css), on a
 * device whose pointer is a finger. A finger on a control is that key held:
 * it goes into the web platform's key queue through page.input.press and
 * release (the page contract, in the platform's header alweb.h), so every
 * rule of the keyboard holds for it: a quick tap is one press, two fingers
 * are two keys held, and a finger that slides from one control onto another
 * lets go of the first. A key pressed on the device (a tablet's keyboard)
 * fades the controls until the screen is touched again.
 *
 * touch_controls(ask_full_screen) makes them, hidden; start() shows them
 * while the game runs, keeping the screen awake where the browser allows,
 * and stop() hides them at its end. The line that suggests turning a phone
 * held upright is the phone's, not the game's: it shows from the first
 * paint, in its place below where the game's screen will be, so that the
 * player can turn the phone while the game loads, until the end.
 * ask_full_screen() is the page's own way into full screen, called at each
 * touch that lifts from a control.
 * The rest here is theirs: the panel made (touch_make_panel), the fingers
 * followed (touch_hold, touch_let_go, ...) and the screen kept awake
 * (touch_keep_awake).
 */
var touch_keys = [
  { code: 'ArrowUp', key: 'ArrowUp', place: 'up', name: 'Up arrow: choose, or slide up' },
  { code: 'ArrowLeft', key: 'ArrowLeft', place: 'left', name: 'Left arrow: slide left' },
  { code: 'ArrowRight', key: 'ArrowRight', place: 'right', name: 'Right arrow: slide right' },
  { code: 'ArrowDown', key: 'ArrowDown', place: 'down', name: 'Down arrow: choose, or slide down' },
  { code: 'Escape', key: 'Escape', place: 'back', label: 'Back',
    name: 'Back (Escape): to the title, or on the title leave the game' },
  { code: 'Space', key: ' ', place: 'space', label: 'Space',
    name: 'Space: confirm, or the next message' }
];
var touch_screen = window.matchMedia('(pointer: coarse)');
var touch_panel = null;
var touch_turn = null;
var touch_ask_full_screen = function () {};
// The fingers down on the panel, each with the control under it (or null),
// and how many fingers hold each key.
var touch_fingers = {};
var touch_held = {};
// The screen kept awake while the game runs, asked again when the page
// shows again (a hidden page loses it).
var touch_running = false;
var touch_awake = null;
var touch_asking = false;

function touch_make_panel() {
  'use strict';
  var panel = document.createElement('div');
  panel.id = 'touch-controls';
  panel.hidden = true;
  panel.setAttribute('role', 'group');
  panel.setAttribute('aria-label', 'The game\'s keys');
  var pad = document.createElement('div');
  pad.className = 'touch-pad';
  var side = document.createElement('div');
  side.className = 'touch-side';
  touch_keys.forEach(function (key) {
    var control = document.createElement('button');
    control.type = 'button';
    control.tabIndex = -1;
    control.className = 'touch-key touch-' + key.place;
    control.dataset.code = key.code;
    control.dataset.key = key.key;
    control.setAttribute('aria-label', key.name);
    if (key.label) {
      control.textContent = key.label;
      side.appendChild(control);
    } else {
      control.innerHTML = '<svg viewBox="0 0 10 10" aria-hidden="true"><path d="M5 1.5 9 8H1z"/></svg>';
      pad.appendChild(control);
    }
  });
  panel.appendChild(pad);
  panel.appendChild(side);
  document.body.appendChild(panel);
  return panel;
}

function touch_make_turn() {
  'use strict';
  var turn = document.createElement('div');
  turn.className = 'touch-turn';
  turn.textContent = 'Turn the phone sideways for a larger screen';
  document.body.appendChild(turn);
  return turn;
}

function touch_input() {
  'use strict';
  var page = window.Module && window.Module.page;
  return page && page.input;
}

function touch_hold(control) {
  'use strict';
  if (!control) return;
  var code = control.dataset.code;
  touch_held[code] = (touch_held[code] || 0) + 1;
  if (touch_held[code] > 1) return;
  control.classList.add('held');
  var queue = touch_input();
  if (queue) queue.press(code, control.dataset.key);
}

function touch_let_go(control) {
  'use strict';
  if (!control) return;
  var code = control.dataset.code;
  if (--touch_held[code] > 0) return;
  delete touch_held[code];
  control.classList.remove('held');
  var queue = touch_input();
  if (queue) queue.release(code);
}

function touch_let_go_all() {
  'use strict';
  for (var finger in touch_fingers) touch_let_go(touch_fingers[finger]);
  touch_fingers = {};
}

function touch_control_at(e) {
  'use strict';
  var under = document.elementFromPoint(e.clientX, e.clientY);
  var control = under && under.closest ? under.closest('.touch-key') : null;
  return control && touch_panel.contains(control) ? control : null;
}

function touch_finger_moved(e) {
  'use strict';
  if (!(e.pointerId in touch_fingers)) return;
  var now = touch_control_at(e);
  var before = touch_fingers[e.pointerId];
  if (now === before) return;
  touch_fingers[e.pointerId] = now;
  touch_let_go(before);
  touch_hold(now);
}

function touch_finger_down(e) {
  'use strict';
  if (e.pointerType == 'mouse' && e.button != 0) return;
  touch_fingers[e.pointerId] = null;
  touch_finger_moved(e);
}

function touch_finger_up(e) {
  'use strict';
  if (!(e.pointerId in touch_fingers)) return;
  touch_let_go(touch_fingers[e.pointerId]);
  delete touch_fingers[e.pointerId];
  // Lifting a finger is a gesture the browser counts.
  if (e.type == 'pointerup') {
    touch_ask_full_screen();
    touch_keep_awake();
  }
}

// A screen reader's activation comes as a click of no pointer: a tap.
function touch_activated(e) {
  'use strict';
  var control = e.target.closest ? e.target.closest('.touch-key') : null;
  if (!control || e.detail !== 0) return;
  touch_hold(control);
  touch_let_go(control);
}

function touch_keep_awake() {
  'use strict';
  if (!touch_running || touch_awake || touch_asking || !navigator.wakeLock || document.hidden ||
      !touch_screen.matches) return;
  touch_asking = true;
  navigator.wakeLock.request('screen').then(function (lock) {
    touch_asking = false;
    if (!touch_running) {
      lock.release().catch(function () {});
      return;
    }
    touch_awake = lock;
    lock.addEventListener('release', function () {
      if (touch_awake === lock) touch_awake = null;
    });
  }, function () {
    touch_asking = false;
  });
}

function touch_fit() {
  'use strict';
  document.documentElement.classList.toggle('touch-screen', touch_screen.matches);
}

function touch_follow() {
  'use strict';
  var panel = touch_panel;
  touch_fit();
  if (touch_screen.addEventListener) touch_screen.addEventListener('change', touch_fit);
  else touch_screen.addListener(touch_fit);
  // The controls and the line to turn the phone fade together.
  function fade(faded) {
    panel.classList.toggle('faded', faded);
    touch_turn.classList.toggle('faded', faded);
  }
  window.addEventListener('keydown', function (e) {
    if (e.isTrusted) fade(true);
  }, true);
  window.addEventListener('pointerdown', function (e) {
    if (e.pointerType != 'mouse') fade(false);
  }, true);
  panel.addEventListener('pointerdown', touch_finger_down);
  window.addEventListener('pointermove', touch_finger_moved);
  window.addEventListener('pointerup', touch_finger_up);
  window.addEventListener('pointercancel', touch_finger_up);
  window.addEventListener('blur', touch_let_go_all);
  panel.addEventListener('click', touch_activated);
  panel.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // A tap's mouse events still reach the page (the sound starts at the
  // first), but a control never takes the focus: keys stay the game's.
  panel.addEventListener('mousedown', function (e) { e.preventDefault(); });
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) touch_let_go_all();
    else touch_keep_awake();
  });
}

function touch_controls(ask_full_screen) {
  'use strict';
  touch_ask_full_screen = ask_full_screen;
  touch_panel = touch_make_panel();
  touch_turn = touch_make_turn();
  touch_follow();
  return {
    start: function () {
      touch_running = true;
      touch_panel.hidden = false;
      touch_keep_awake();
    },
    stop: function () {
      touch_running = false;
      touch_let_go_all();
      touch_panel.hidden = true;
      touch_turn.hidden = true;
      if (touch_awake) touch_awake.release().catch(function () {});
      touch_awake = null;
    }
  };
}
