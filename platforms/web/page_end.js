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

// The program's end reaches the page as an exception, and once it has
// handed the browser its first frame, as a rejected promise (the program
// then runs on from a promise): the end page says it in words instead, and
// any other fault too.
function page_catch_faults() {
  'use strict';
  function caught(event, error) {
    event.preventDefault();
    if (!error || error.name !== 'ExitStatus') page_show_fault(error || event.message);
  }
  window.addEventListener('error', function (event) { caught(event, event.error); });
  window.addEventListener('unhandledrejection', function (event) {
    caught(event, event.reason);
  });
}
