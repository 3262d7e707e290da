/*
 * The screen's scale, in the device's own pixels. A whole number keeps its
 * pixels sharp squares, as the browser scales the canvas. At any other, no
 * row or column of it may be dropped: below twice the size it is scaled
 * smoothly, which keeps every stroke of its 8-pixel letters; past it, the
 * largest whole number sharp, then smoothly the rest of the way
 * (sharp-bilinear), each frame magnified by the page into a canvas over the
 * game's (page_scale_frame, the platform's page.scale_frame). Chromium and
 * Firefox scale a canvas smoothly themselves, at no cost to the page;
 * WebKit's scaling of a canvas (WebKitGTK's, whatever its image-rendering)
 * drops rows and columns, so there the page scales each frame all the way,
 * into a canvas of the device's own pixels. Followed as the window changes
 * (page_follow_screen): its size, a phone turned, full screen, another
 * screen's pixel ratio.
 */
var page_browser_smooths = !/AppleWebKit/.test(navigator.userAgent) ||
  /Chrome\//.test(navigator.userAgent);
var page_canvas = null;     // the game's
var page_scaled = null;     // the canvas shown, while the page scales
// Past twice the size, where the page scales it all the way: the frame
// magnified first, into page_magnified.
var page_magnified = null;
var page_magnifying = false;
// The page's canvases are made once and sized anew as the window changes
// (WebKit frees a canvas's memory late); where the browser gives one no
// context, the browser scales the game's canvas itself.

function page_scale_frame() {
  'use strict';
  if (!page_scaled || page_scaled.hidden) return;
  var source = page_canvas;
  if (page_magnifying) {
    page_magnified.screen.drawImage(page_canvas, 0, 0, page_magnified.width,
                                    page_magnified.height);
    source = page_magnified;
  }
  page_scaled.screen.drawImage(source, 0, 0, page_scaled.width, page_scaled.height);
}

// A canvas of that size, or null where the browser gives it no context.
function page_new_screen(width, height, smooth) {
  'use strict';
  var made = document.createElement('canvas');
  made.width = width;
  made.height = height;
  made.screen = made.getContext('2d', { alpha: false });
  if (!made.screen) return null;
  made.smooth = smooth;
  made.screen.imageSmoothingEnabled = smooth;
  // Its bitmap lost and given back empty: drawn again from the game's.
  made.addEventListener('contextrestored', function () {
    made.screen.imageSmoothingEnabled = smooth;
    page_scale_frame();
  });
  return made;
}

// A new size empties a canvas and its context's settings.
function page_resize_screen(made, width, height) {
  'use strict';
  if (made.width === width && made.height === height) return;
  made.width = width;
  made.height = height;
  made.screen.imageSmoothingEnabled = made.smooth;
}

// The canvases the page scales through, for a frame `times` the screen's
// size magnified and shown in `width` by `height` pixels: whether the page
// has them.
function page_make_scaled(times, width, height) {
  'use strict';
  var canvas = page_canvas;
  page_magnifying = !page_browser_smooths && times > 1;
  if (page_magnifying && !page_magnified)
    page_magnified = page_new_screen(canvas.width * times, canvas.height * times, false);
  else if (page_magnifying)
    page_resize_screen(page_magnified, canvas.width * times, canvas.height * times);
  if (page_magnifying && !page_magnified) return false;
  if (page_scaled) {
    page_resize_screen(page_scaled, width, height);
    return true;
  }
  var made = page_new_screen(width, height, !page_browser_smooths);
  if (!made) return false;
  made.id = 'scaled';
  made.classList.toggle('smooth', page_browser_smooths);
  canvas.insertAdjacentElement('afterend', made);
  page_scaled = made;
  return true;
}

// Where the game's canvas is laid out (box); the device's own pixels on
// whole ones where the page smooths.
function page_place_scaled(box, ratio, width, height) {
  'use strict';
  var style = page_scaled.style;
  if (page_browser_smooths) {
    style.left = box.left + 'px';
    style.top = box.top + 'px';
    style.width = box.width + 'px';
    style.height = box.height + 'px';
  } else {
    style.left = Math.round(box.left * ratio) / ratio + 'px';
    style.top = Math.round(box.top * ratio) / ratio + 'px';
    style.width = width / ratio + 'px';
    style.height = height / ratio + 'px';
  }
}

function page_fit_screen() {
  'use strict';
  var canvas = page_canvas;
  var ratio = window.devicePixelRatio || 1;
  var box = canvas.getBoundingClientRect();
  var width = Math.round(box.width * ratio), height = Math.round(box.height * ratio);
  var scale = Math.min(width / canvas.width, height / canvas.height);
  var whole = Math.round(scale);
  var sharp = !width || (whole >= 1 && Math.abs(scale - whole) * canvas.width < 1);
  var times = sharp || scale < 2 ? 1 : Math.floor(scale);
  canvas.classList.toggle('smooth', !sharp);
  if (sharp || (page_browser_smooths && times === 1)) {
    if (page_scaled) page_scaled.hidden = true;
    return;
  }
  // The canvas shown: the frame magnified (the browser smooths it to its
  // place), or the device's pixels (the page smooths into it).
  if (!page_make_scaled(times, page_browser_smooths ? canvas.width * times : width,
                        page_browser_smooths ? canvas.height * times : height)) {
    if (page_scaled) page_scaled.hidden = true;
    return;
  }
  page_place_scaled(box, ratio, width, height);
  page_scaled.hidden = false;
  page_scale_frame();
}

function page_follow_pixel_ratio() {
  'use strict';
  var ratio = window.matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
  var changed = function () {
    ratio.removeEventListener('change', changed);
    page_fit_screen();
    page_follow_pixel_ratio();
  };
  ratio.addEventListener('change', changed);
}

function page_follow_screen(canvas) {
  'use strict';
  page_canvas = canvas;
  if (window.matchMedia) page_follow_pixel_ratio();
  window.addEventListener('resize', page_fit_screen);
  document.addEventListener('fullscreenchange', page_fit_screen);
  if (window.ResizeObserver) new ResizeObserver(page_fit_screen).observe(canvas);
  page_fit_screen();
}
