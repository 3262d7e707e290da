/*
 * The game's code and data, downloaded by the page, so that a failure names
 * its file, and read as they come, so that the bar moves. A file that
 * comes short of its length (a connection cut, which some browsers report
 * as the end of the file) fails too. The program's script comes once both
 * are in, since the packager asks for the data at once
 * (page_download_game). What came is handed to the program through
 * emscripten's Module (page_preloaded_package, page_instantiate_wasm).
 */
var page_files = {};     // for the program, which takes them
var page_fetched = {};   // the same, for the worker that keeps them
var page_downloads = [];

function page_show_progress() {
  'use strict';
  var received = 0, expected = 0;
  page_downloads.forEach(function (part) {
    received += part.received;
    expected += part.expected;
  });
  if (expected > 0) {
    var progress = document.getElementById('progress');
    progress.max = expected;
    progress.value = Math.min(received, expected);
  }
}

// The bytes of a response, read as they come into `part`.
function page_read(response, part) {
  'use strict';
  if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
  // A compressed file's length is not that of the bytes it reads as.
  if (!response.headers.get('Content-Encoding'))
    part.expected = Number(response.headers.get('Content-Length')) || 0;
  var reader = response.body.getReader();
  function read() {
    return reader.read().then(function (chunk) {
      if (chunk.done) return;
      part.chunks.push(chunk.value);
      part.received += chunk.value.length;
      page_show_progress();
      return read();
    });
  }
  return read();
}

function page_download(name) {
  'use strict';
  var part = { received: 0, expected: 0, chunks: [] };
  page_downloads.push(part);
  return fetch(name, { credentials: 'same-origin' }).then(function (response) {
    return page_read(response, part);
  }).then(function () {
    if (part.expected && part.received !== part.expected)
      throw new Error(part.received + ' of ' + part.expected + ' bytes came');
    var bytes = new Uint8Array(part.received);
    var at = 0;
    part.chunks.forEach(function (chunk) {
      bytes.set(chunk, at);
      at += chunk.length;
    });
    page_files[name] = page_fetched[name] = bytes.buffer;
  }).catch(function (error) {
    throw new Error(name + ' (' + (error.message || error) + ')');
  });
}

// The packager takes the data package the page has downloaded; the size it
// asks for is the whole package's, so one that came short (with no length
// to check it by) is a failed download too.
function page_preloaded_package(name, size) {
  'use strict';
  var bytes = page_files[name];
  delete page_files[name];
  if (bytes.byteLength !== size) {
    var words = name + ' (' + bytes.byteLength + ' of ' + size + ' bytes came)';
    page_show_failed_download(words);
    throw new Error(words);  // the program does not run
  }
  return bytes;
}

function page_instantiate_wasm(imports, receive) {
  'use strict';
  var name = 'kestrelle.wasm';
  WebAssembly.instantiate(page_files[name], imports).then(function (made) {
    receive(made.instance, made.module);
  }, function (error) { page_show_failed_download(name + ' (' + error + ')'); });
  delete page_files[name];
  return {};
}

// Which version to download (offline.js), then its files, then the
// program; once the files are in, the version is kept for play without a
// network.
function page_download_game() {
  'use strict';
  var version_known = typeof offline_version === 'function' ? offline_version() :
    Promise.resolve();
  version_known.then(function () {
    return Promise.all([page_download('kestrelle.data'), page_download('kestrelle.wasm')]);
  }).then(function () {
    var script = document.createElement('script');
    script.src = 'kestrelle.js';
    script.onerror = function () { page_show_failed_download('kestrelle.js'); };
    if (typeof offline_keep === 'function') {
      script.onload = function () {
        offline_keep(page_fetched);
        page_fetched = {};
      };
    }
    document.body.appendChild(script);
  }, function (error) { page_show_failed_download(error.message); });
}
