/*
 * The game kept for play without a network (service_worker.js), where the
 * browser lets a page keep one. offline_version() returns a promise,
 * fulfilled (never rejected) once the page knows which version of the game
 * to download and run. At the first visit that is at once, from the
 * network, while the browser keeps the version. At a later one the kept
 * version is played, unless the server has a newer one: that one is kept
 * first, and the page loads again from it, so that the first visit after a
 * new version is put on the server plays it. Without a network, or where a
 * page may keep nothing (a file:// page, a frame that forbids it, a private
 * window), the game plays as it comes; every promise of the browser's is
 * answered here.
 */
function offline_version() {
  'use strict';
  var settle;
  var known = new Promise(function (fulfil) { settle = fulfil; });
  // How long the page waits to learn whether the server has a newer
  // version (a slow network plays the kept one), and then for a newer one
  // to be kept.
  var ask_limit = 3000;
  var keep_limit = 10000;
  var started = false;
  function play() {
    if (started) return;
    started = true;
    settle();
  }
  var workers = null;
  try {
    // A page of no origin (a frame that forbids one) throws here.
    workers = window.isSecureContext ? navigator.serviceWorker : null;
  } catch (error) {
    workers = null;
  }
  if (!workers) {
    play();
    return known;
  }
  var kept = !!workers.controller;
  if (!kept) play();
  var waiting = setTimeout(play, ask_limit);
  function take_over(newer) {
    if (started) return;  // then the newer version plays at the next visit
    clearTimeout(waiting);
    waiting = setTimeout(play, keep_limit);
    workers.addEventListener('controllerchange', function () {
      if (started) return;
      started = true;
      location.reload();
    });
    newer.postMessage('take over');
  }
  function when_kept(newer) {
    if (newer.state === 'installed') {
      take_over(newer);
      return;
    }
    clearTimeout(waiting);
    waiting = setTimeout(play, keep_limit);
    newer.addEventListener('statechange', function () {
      if (newer.state === 'installed') take_over(newer);
      else if (newer.state === 'redundant') play();
    });
  }
  var registering;
  try {
    registering = workers.register('service_worker.js');
  } catch (error) {
    play();
    return known;
  }
  registering.then(function (registration) {
    if (!kept) return;
    return registration.update().then(function () {
      var newer = registration.installing || registration.waiting;
      if (newer) when_kept(newer);
      else play();
    });
  }).catch(function () { play(); });
  return known;
}
