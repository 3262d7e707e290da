/*
 * The game's code and data, downloaded by the page, so that a failure names
 * its file, and read as they come, so that the bar moves. A file that
 * comes short of its length (a connection cut, which some browsers report
 * as the end of the file) fails too. The program's script, the code and
 * the data come at once, asked for by the page's head as it begins
 * (page_asked, index.html), each gzipped (NAME.gz), so that a plain server
 * sends no more than one that compresses, and are unpacked here; a host
 * that sends them unpacked itself (Content-Encoding: gzip on a .gz) is
 * seen by their first bytes. The script runs once it and the data are in,
 * since the packager asks for the data at once, while the code may still
 * come; the code is unpacked and compiled as it comes (page_download_game).
 * What came is handed to the program through emscripten's Module
 * (page_preloaded_package, page_instantiate_wasm).
 */
var page_files = {};    // unpacked, for the program, which takes them
var page_fetched = {};  // as the server sent them, for the worker that keeps them
var page_code = null;   // the code's download and compile: a WebAssembly.Module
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

// A gzipped file's bytes unpacked (as they are, where they came unpacked).
function page_unpack(bytes) {
  'use strict';
  if (bytes[0] !== 0x1f || bytes[1] !== 0x8b) return Promise.resolve(bytes.buffer);
  if (typeof DecompressionStream !== 'function')
    throw new Error('this browser cannot unpack it (it has no DecompressionStream)');
  return new Response(new Blob([bytes]).stream().pipeThrough(new DecompressionStream('gzip')))
    .arrayBuffer();
}

// The code, NAME.gz, compiled as it comes, unpacked on the way: a
// WebAssembly.Module.
function page_compile_as_it_comes(name) {
  'use strict';
  var part = { received: 0, expected: 0 };
  var packed = name + '.gz';
  page_downloads.push(part);
  return page_asked[packed].then(function (response) {
    if (!response.ok) throw new Error(response.status + ' ' + response.statusText);
    if (!response.headers.get('Content-Encoding'))
      part.expected = Number(response.headers.get('Content-Length')) || 0;
    var reader = response.body.getReader();
    return reader.read().then(function (first) {
      var gzipped = !first.done && first.value[0] === 0x1f && first.value[1] === 0x8b;
      var pending = first;
      var chunks = [];  // as they came, for the worker
      var counted = new ReadableStream({
        pull: function (out) {
          var next = pending ? Promise.resolve(pending) : reader.read();
          pending = null;
          return next.then(function (chunk) {
            if (chunk.done) {
              if (part.expected && part.received !== part.expected)
                throw new Error(part.received + ' of ' + part.expected + ' bytes came');
              page_fetched[packed] = new Blob(chunks);
              out.close();
              return;
            }
            part.received += chunk.value.length;
            page_show_progress();
            chunks.push(chunk.value);
            out.enqueue(chunk.value);
          });
        }
      });
      if (gzipped && typeof DecompressionStream !== 'function')
        throw new Error('this browser cannot unpack it (it has no DecompressionStream)');
      var code = gzipped ? counted.pipeThrough(new DecompressionStream('gzip')) : counted;
      return WebAssembly.compileStreaming(new Response(code, {
        headers: { 'Content-Type': 'application/wasm' } }));
    });
  }).then(function (compiled) {
    page_add_icons();
    return compiled;
  }, function (error) {
    throw new Error(packed + ' (' + (error.message || error) + ')');
  });
}

// NAME.gz downloaded and unpacked, kept as NAME.
function page_download(name) {
  'use strict';
  var part = { received: 0, expected: 0, chunks: [] };
  var packed = name + '.gz';
  page_downloads.push(part);
  return page_asked[packed].then(function (response) {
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
    page_fetched[packed] = bytes.buffer;
    return page_unpack(bytes);
  }).then(function (unpacked) {
    page_files[name] = unpacked;
  }).catch(function (error) {
    throw new Error(packed + ' (' + (error.message || error) + ')');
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
  page_code.then(function (code) {
    return WebAssembly.instantiate(code, imports).then(function (instance) {
      receive(instance, code);
    });
  }).catch(function (error) { page_show_failed_download(error.message || String(error)); });
  return {};
}

// The app's manifest, the tab's icon and the home screen's, once the code
// is in: the last of the network the first frame waits on (the browser
// fetches an icon the manifest names as soon as it reads it).
function page_add_icons() {
  'use strict';
  [{ rel: 'manifest', href: 'kestrelle.webmanifest' },
   { rel: 'icon', href: 'icons/64x64/kestrelle.png', sizes: '64x64', type: 'image/png' },
   { rel: 'apple-touch-icon', href: 'icons/180x180/kestrelle.png', sizes: '180x180',
     type: 'image/png' }].forEach(function (made) {
    var link = document.createElement('link');
    Object.keys(made).forEach(function (name) { link.setAttribute(name, made[name]); });
    document.head.appendChild(link);
  });
}

// The game's files, then the program; once every file is in, the tune too
// (page.later), the version is kept for play without a network, so that
// keeping it takes nothing of the network from the first frame.
function page_download_game() {
  'use strict';
  if (typeof offline_take_over === 'function') offline_take_over();
  page_code = page_compile_as_it_comes('kestrelle.wasm');
  page_code.catch(function (error) { page_show_failed_download(error.message); });
  Promise.all([page_download('kestrelle.data'), page_download('kestrelle.js')]).then(function () {
    var script = document.createElement('script');
    script.src = URL.createObjectURL(new Blob([page_files['kestrelle.js']],
                                              { type: 'text/javascript' }));
    delete page_files['kestrelle.js'];
    script.onerror = function () { page_show_failed_download('kestrelle.js.gz'); };
    if (typeof offline_keep === 'function') {
      script.onload = function () {
        Module.page.later.done.then(function () {
          var later = Module.page.later;
          Object.keys(later.fetched).forEach(function (name) {
            page_fetched[name] = later.fetched[name];
          });
          later.fetched = {};
          offline_keep(page_fetched);
          page_fetched = {};
        });
      };
    }
    document.body.appendChild(script);
  }, function (error) { page_show_failed_download(error.message); });
}
