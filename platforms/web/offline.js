/*
 * The game kept for play without a network (service_worker.js), where the
 * browser lets a page keep one, as an installed app is kept: a launch
 * plays the kept version at once, whatever the network does, and a newer
 * one is fetched behind it, checked whole and kept, to play from the next
 * launch.
 *
 * A launch is handed the newest version kept whole by the worker in use,
 * with no network and no wait; offline_take_over() asks that version's own
 * worker, where it is kept behind the one in use, to take over, which the
 * browser does once the one in use is idle. offline_keep(fetched),
 * called once the game's files are in (fetched: the files the page
 * fetched itself, name to bytes), has the browser keep this version (at a
 * first visit from the files the page has just fetched, so that nothing is
 * downloaded twice and nothing competes with the first frame), or look for
 * a newer one. Without a network, or where a page may keep nothing (a
 * file:// page, a frame that forbids it, a private window), the game plays
 * as it comes; every promise of the browser's is answered here.
 */
function offline_workers() {
  'use strict';
  try {
    // A page of no origin (a frame that forbids one) throws here.
    return window.isSecureContext && navigator.serviceWorker ? navigator.serviceWorker : null;
  } catch (error) {
    return null;
  }
}

function offline_take_over() {
  'use strict';
  var workers = offline_workers();
  if (!workers || !workers.controller) return;
  workers.getRegistration().then(function (registration) {
    if (registration && registration.waiting) registration.waiting.postMessage('take over');
  }).catch(function () {});
}

// At a first visit, the files the page fetched (name to bytes) are handed
// to the worker through a cache of their own (a browser may not share its
// own cache with its workers), which the worker checks and empties.
function offline_hand_over(fetched) {
  'use strict';
  var folder = location.href.replace(/[?#].*$/, '').replace(/[^\/]*$/, '');
  return caches.open('kestrelle-handed ' + folder).then(function (handed) {
    return Promise.all(Object.keys(fetched).map(function (name) {
      return handed.put(name, new Response(fetched[name]));
    }));
  }).catch(function () {});
}

function offline_keep(fetched) {
  'use strict';
  var workers = offline_workers();
  if (!workers) return;
  var handing = workers.controller || !window.caches ? Promise.resolve() :
    offline_hand_over(fetched);
  handing.then(function () {
    return workers.register('service_worker.js');
  }).then(function (registration) {
    // A first visit's version is being kept; a kept one looks for a newer,
    // and has the files of any version no open page runs deleted.
    if (!workers.controller) return;
    workers.controller.postMessage('tidy');
    return registration.update();
  }).catch(function () {});
}
