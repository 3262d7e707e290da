/*
 * How the page ends: a download that failed, with "Try again"; the
 * program's exit; or a fault that stopped it, its words on the end page.
 * page_started is set once the program runs: until then a failure is one
 * of a download, which can be tried again.
 */
var page_started = false;
var page_touch = null;  // the touch controls, hidden at the end

function page_show_failed_download(words) {
  'use strict';
  var retry = document.getElementById('retry');
  if (!retry.hidden) return;  // the first failure counts
  console.error('kestrelle could not be downloaded: ' + words);
  document.getElementById('status').textContent = 'kestrelle could not be downloaded: ' + words;
  document.getElementById('progress').hidden = true;
  retry.hidden = false;
  document.getElementById('loading').hidden = false;
  retry.focus();
}

// The first end counts: the program's exit, or a fault that stopped it
// (its words then shown on the end page, and the status 1).
function page_show_end(exit_status, words) {
  'use strict';
  if (document.body.dataset.exitStatus !== undefined) return;
  document.body.dataset.exitStatus = String(exit_status);
  var fault = document.getElementById('fault');
  fault.textContent = words || '';
  fault.hidden = !words;
  document.getElementById('canvas').hidden = true;
  if (page_touch) page_touch.stop();
  document.getElementById('loading').hidden = true;
  document.getElementById('ended').hidden = false;
  document.getElementById('again').focus();
  page_show_focus();
  if (document.fullscreenElement) document.exitFullscreen().catch(function () {});
}

function page_show_fault(what) {
  'use strict';
  if (!page_started) {
    page_show_failed_download(String(what));
    return;
  }
  if (document.body.dataset.exitStatus === undefined)
    console.error('kestrelle stopped: ' + what);
  page_show_end(1, 'kestrelle stopped: ' + what);
}

// Whether a fault is the program's own: a trap of its WebAssembly, or one
// thrown by a script of the page's own folder (the program's, the page's),
// by its stack, or by its script where it has none. A browser's notice (a
// ResizeObserver loop) throws nothing, and an extension's error comes of a
// script from elsewhere: the browser logs them, and the game plays on.
function page_own_fault(error, script) {
  'use strict';
  if (error === null || error === undefined) return false;
  if (error instanceof WebAssembly.RuntimeError) return true;
  var folder = location.href.replace(/[?#].*$/, '').replace(/[^\/]*$/, '');
  return String(error.stack || script || '').indexOf(folder) >= 0;
}

// The program's end reaches the page as an exception, and once it has
// handed the browser its first frame, as a rejected promise (the program
// then runs on from a promise): the end page says it in words instead, and
// any other fault of its own too.
function page_catch_faults() {
  'use strict';
  function caught(event, error, script) {
    if (error && error.name === 'ExitStatus') {
      event.preventDefault();
      return;
    }
    if (!page_own_fault(error, script)) return;
    event.preventDefault();
    page_show_fault(error || event.message);
  }
  window.addEventListener('error', function (event) {
    caught(event, event.error, event.filename);
  });
  window.addEventListener('unhandledrejection', function (event) {
    caught(event, event.reason);
  });
}
