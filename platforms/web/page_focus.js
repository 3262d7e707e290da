/*
 * The line "Click the game to play", shown while the page has not the keys
 * (inside a game site's frame, until the game is clicked), and the game's
 * canvas given the keys at a click.
 */
function page_show_focus() {
  'use strict';
  document.getElementById('focus').hidden = document.hasFocus() ||
    !document.getElementById('ended').hidden || !document.getElementById('loading').hidden;
}

function page_follow_focus(canvas) {
  'use strict';
  window.addEventListener('focus', page_show_focus);
  window.addEventListener('blur', page_show_focus);
  // Inside a game site's frame, a click on the game gives it the keys (the
  // browser's own press moves them into the frame, as a script cannot in
  // Firefox), and its focus never scrolls the site.
  canvas.addEventListener('pointerdown', function () {
    canvas.focus({ preventScroll: true });
  });
}
