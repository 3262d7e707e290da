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
 * and stop() hides them at its end. ask_full_screen() is the page's own
 * way into full screen, called at each touch that lifts from a control.
 */
function touch_controls(ask_full_screen) {
  'use strict';
  var keys = [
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
  var root = document.documentElement;
  var panel = document.createElement('div');
  panel.id = 'touch-controls';
  panel.hidden = true;
  panel.setAttribute('role', 'group');
  panel.setAttribute('aria-label', 'The game\'s keys');
  var pad = document.createElement('div');
  pad.className = 'touch-pad';
  var side = document.createElement('div');
  side.className = 'touch-side';
  keys.forEach(function (key) {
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
  var turn = document.createElement('div');
  turn.className = 'touch-turn';
  turn.textContent = 'Turn the phone sideways for a larger screen';
  panel.appendChild(turn);
  document.body.appendChild(panel);

  // The fingers down on the panel, each with the control under it (or
  // null), and how many fingers hold each key.
  var fingers = {};
  var held = {};
  function input() {
    var page = window.Module && window.Module.page;
    return page && page.input;
  }
  function hold(control) {
    if (!control) return;
    var code = control.dataset.code;
    held[code] = (held[code] || 0) + 1;
    if (held[code] > 1) return;
    control.classList.add('held');
    var queue = input();
    if (queue) queue.press(code, control.dataset.key);
  }
  function let_go(control) {
    if (!control) return;
    var code = control.dataset.code;
    if (--held[code] > 0) return;
    delete held[code];
    control.classList.remove('held');
    var queue = input();
    if (queue) queue.release(code);
  }
  function let_go_all() {
    for (var finger in fingers) let_go(fingers[finger]);
    fingers = {};
  }
  function control_at(e) {
    var under = document.elementFromPoint(e.clientX, e.clientY);
    var control = under && under.closest ? under.closest('.touch-key') : null;
    return control && panel.contains(control) ? control : null;
  }
  function finger_moved(e) {
    if (!(e.pointerId in fingers)) return;
    var now = control_at(e);
    var before = fingers[e.pointerId];
    if (now === before) return;
    fingers[e.pointerId] = now;
    let_go(before);
    hold(now);
  }
  function finger_down(e) {
    if (e.pointerType == 'mouse' && e.button != 0) return;
    fingers[e.pointerId] = null;
    finger_moved(e);
  }
  function finger_up(e) {
    if (!(e.pointerId in fingers)) return;
    let_go(fingers[e.pointerId]);
    delete fingers[e.pointerId];
    // Lifting a finger is a gesture the browser counts.
    if (e.type == 'pointerup') {
      ask_full_screen();
      keep_awake();
    }
  }
  // A screen reader's activation comes as a click of no pointer: a tap.
  function activated(e) {
    var control = e.target.closest ? e.target.closest('.touch-key') : null;
    if (!control || e.detail !== 0) return;
    hold(control);
    let_go(control);
  }

  // The screen kept awake while the game runs, asked again when the page
  // shows again (a hidden page loses it).
  var running = false;
  var awake = null;
  var asking = false;
  function keep_awake() {
    if (!running || awake || asking || !navigator.wakeLock || document.hidden ||
        !touch_screen.matches) return;
    asking = true;
    navigator.wakeLock.request('screen').then(function (lock) {
      asking = false;
      if (!running) {
        lock.release().catch(function () {});
        return;
      }
      awake = lock;
      lock.addEventListener('release', function () {
        if (awake === lock) awake = null;
      });
    }, function () {
      asking = false;
    });
  }

  function fit() {
    root.classList.toggle('touch-screen', touch_screen.matches);
  }
  fit();
  if (touch_screen.addEventListener) touch_screen.addEventListener('change', fit);
  else touch_screen.addListener(fit);
  window.addEventListener('keydown', function (e) {
    if (e.isTrusted) panel.classList.add('faded');
  }, true);
  window.addEventListener('pointerdown', function (e) {
    if (e.pointerType != 'mouse') panel.classList.remove('faded');
  }, true);
  panel.addEventListener('pointerdown', finger_down);
  window.addEventListener('pointermove', finger_moved);
  window.addEventListener('pointerup', finger_up);
  window.addEventListener('pointercancel', finger_up);
  window.addEventListener('blur', let_go_all);
  panel.addEventListener('click', activated);
  panel.addEventListener('contextmenu', function (e) { e.preventDefault(); });
  // A tap's mouse events still reach the page (the sound starts at the
  // first), but a control never takes the focus: keys stay the game's.
  panel.addEventListener('mousedown', function (e) { e.preventDefault(); });
  document.addEventListener('visibilitychange', function () {
    if (document.hidden) let_go_all();
    else keep_awake();
  });

  return {
    start: function () {
      running = true;
      panel.hidden = false;
      keep_awake();
    },
    stop: function () {
      running = false;
      let_go_all();
      panel.hidden = true;
      if (awake) awake.release().catch(function () {});
      awake = null;
    }
  };
}
