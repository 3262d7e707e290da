/*
 * Back in the installed app. Opened from the home screen (display mode
 * fullscreen or standalone) the page is the whole app, and the system's
 * back gesture or button would close it, often at a slip of the thumb
 * beside the pad: there it is the game's Back, as the Back control
 * (Escape) is, from a puzzle to the title, and at the title the end of the
 * game. The page keeps one history entry of its own for it, taken again at
 * each back while the game runs. In a browser's tab back leaves the page,
 * as a player expects, and the page keeps no entry: the back/forward cache
 * keeps the game as it was.
 */
function page_installed() {
  'use strict';
  return !!window.matchMedia &&
    window.matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches;
}

function page_follow_back() {
  'use strict';
  if (!page_installed() || !window.history || !history.pushState) return;
  history.pushState({ kestrelle: 'back' }, '');
  window.addEventListener('popstate', function () {
    var page = window.Module && window.Module.page;
    if (document.body.dataset.exitStatus !== undefined || !page || !page.input) return;
    page.input.press('Escape', 'Escape');
    page.input.release('Escape');
    history.pushState({ kestrelle: 'back' }, '');
  });
}
