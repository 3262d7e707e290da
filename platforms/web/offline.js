/*
 * The game kept for play without a network (service_worker.js), where the
 * browser lets a page keep one, as an installed app is kept: a launch
 * plays the kept version at once, whatever the network does, and a newer
 * one is fetched behind it, checked whole and kept, to play from the next
 * launch.
 *
 * offline_version() returns a promise, fulfilled (never rejected) once the
 * page knows which version to run: at once, unless a newer version was kept
 * whole at an earlier launch; that one then takes over first and the page
 * loads again from it, which needs no network. offline_keep(fetched),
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

function offline_version() {
  'use strict';
  var workers = offline_workers();
  if (!workers || !workers.controller) return Promise.resolve();
  // How long a newer version kept whole may take to take over: it is all
  // in the browser, so a slow machine's time.
  var take_over_limit = 5000;
  return new Promise(function (play) {
    var started = false;
    function start() {
      if (started) return;
      started = true;
      play();
    }
    setTimeout(start, take_over_limit);
    workers.getRegistration().then(function (registration) {
      var newer = registration && registration.waiting;
      if (!newer) {
        start();
        return;
      }
      // Past the limit this page plays its own version to the end: the
      // worker hands it its own version's files still.
      workers.addEventListener('controllerchange', function () {
        if (started) return;
        started = true;
        location.reload();
      });
      // One kept again meanwhile (the browser's own look for a newer) is
      // the one asked.
      function ask(worker) {
        worker.addEventListener('statechange', function () {
          if (worker.state === 'redundant' && registration.waiting) ask(registration.waiting);
        });
        worker.postMessage('take over');
      }
      ask(newer);
    }).catch(start);
  });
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
