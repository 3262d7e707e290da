"""The tune at 48 kHz, the rate of most audio devices: what the page's
audio graph plays has no click where one queued buffer meets the next.

The page gets an audio context at 48,000 frames a second, whatever it asks
for; every buffer source it starts is noted with its buffer and its start
time, and the mixer's output is tapped from its first buffer. A stretch of
the game's sound is then rendered offline at the same rate, twice: as the
page scheduled it, and as the mixer's output, one continuous signal,
resampled by the browser. The two agree everywhere except where the page's
own scheduling adds something: a click at a seam shows as an error there
that the stretches between seams lack. Each buffer is at the context's own
rate, too: one resampled on its own clicks now and then."""
import math
import time
import unittest

from harness import browser
from harness import puzzle_play as play
from harness.case import RealGameTestCase
from web_case import require_web_build

RATE = 48000
# Sound plays through the puzzle game: this long of it is rendered.
PLAYED_SECONDS = 6.0
SHORTEST_RUN = 1.0
# A seam's error is looked for this many frames either side of it.
SEAM_REACH = 4
# Far under what an ear finds in a tune at about -10 dBFS; a click (a
# dropped or doubled frame) is some 50 dB louder.
CLICK_DBFS = -60.0
# The tune's loudest frame in the stretch, at least: sound, not silence.
SOUNDING = 0.05

# Before the page's own script: each audio context is made at RATE, the
# buffer sources started on it are noted, and so is each buffer the mixer
# makes, with its rate.
_RECORD_GRAPH = browser.when_module_set("""
      value.page.sound_tap = { buffers: [], rate: 0, push: function (samples, rate) {
        this.buffers.push(samples); this.rate = rate; } };""") + """
(function () {
  var Native = window.AudioContext || window.webkitAudioContext;
  if (!Native) return;
  var starts = [];
  window.__graph = { starts: starts, rates: [] };
  function Recorded(options) {
    var context = new Native(Object.assign({}, options || {}, { sampleRate: %d }));
    window.__graph.rates.push(context.sampleRate);
    var make = context.createBufferSource.bind(context);
    context.createBufferSource = function () {
      var source = make();
      var start = source.start;
      source.start = function (when) {
        starts.push([when || 0, source.buffer]);
        return start.apply(source, arguments);
      };
      return source;
    };
    return context;
  }
  Recorded.prototype = Native.prototype;
  window.AudioContext = Recorded;
  if (window.webkitAudioContext) window.webkitAudioContext = Recorded;
})();
""" % RATE

# The last `seconds` of what the page started, its longest run of buffers
# each starting where the one before ends (a stall starts the queue again
# further on), rendered offline at `rate` as scheduled and as the mixer's
# output from its first frame, one continuous buffer, and their difference within `reach` frames of each seam and
# between seams. Each source starts at the very time the page gave it, on
# a context whose time starts at 0 as the page's did: where a seam falls
# just on a frame, the rounding of that time decides whether a frame is
# lost or doubled.
_RENDER = """
var seconds = arguments[0], rate = arguments[1], reach = arguments[2];
var click = arguments[3];
var all = window.__graph.starts;
var latest = all[all.length - 1][0];
var picked = all.filter(function (s) { return s[0] >= latest - seconds; });
var runs = [[picked[0]]];
for (var i = 1; i < picked.length; i++) {
  var before = picked[i - 1];
  var expected = before[0] + before[1].length / before[1].sampleRate;
  if (Math.abs(picked[i][0] - expected) > 0.5 / rate) runs.push([]);
  runs[runs.length - 1].push(picked[i]);
}
var run = runs.reduce(function (a, b) { return b.length > a.length ? b : a; });
var source_rate = run[0][1].sampleRate;
var last = run[run.length - 1];
// The mixer's output from its first buffer, one signal at its own rate.
var tap = Module.page.sound_tap;
var mixed = 0;
tap.buffers.forEach(function (b) { mixed += b.length / 2; });
// (A page that queues the mixer's buffers as they are may not give the
// rate: theirs is the mixer's.)
var mixer_rate = tap.rate || run[0][1].sampleRate;
var whole = new AudioBuffer({ numberOfChannels: 2, length: mixed, sampleRate: mixer_rate });
var left = whole.getChannelData(0), right = whole.getChannelData(1);
var at = 0;
tap.buffers.forEach(function (b) {
  for (var i = 0; i < b.length; i += 2, at++) {
    left[at] = b[i] / 32768;
    right[at] = b[i + 1] / 32768;
  }
});
// Where the run's first buffer lies in that signal: after all that the
// page queued before it.
var queued_before = 0;
for (var i = 0; all[i] !== run[0]; i++) queued_before += all[i][1].duration;
var reference_at = run[0][0] - queued_before;
function play(graph, buffer, when) {
  var source = graph.createBufferSource();
  source.buffer = buffer;
  source.connect(graph.destination);
  source.start(when);
}
function render(frames, place) {
  var graph = new OfflineAudioContext(2, frames, rate);
  place(graph);
  return graph.startRendering().then(function (b) { return b.getChannelData(0); });
}
var frames = Math.ceil((last[0] + last[1].length / last[1].sampleRate) * rate) + 8;
var seams = run.slice(1).map(function (s) { return Math.floor(s[0] * rate); });
return Promise.all([
  render(frames, function (graph) { run.forEach(function (s) { play(graph, s[1], s[0]); }); }),
  render(frames, function (graph) {
    var source = graph.createBufferSource();
    source.buffer = whole;
    source.connect(graph.destination);
    source.start(Math.max(0, reference_at), Math.max(0, -reference_at));
  })
]).then(function (out) {
  var error = out[0].map(function (v, i) { return Math.abs(v - out[1][i]); });
  var near = new Uint8Array(frames);
  var result = { seams: seams.length, source_rate: source_rate, stalls: runs.length - 1,
                 seconds: frames / rate - run[0][0],
                 started: all.length,
                 resampled: all.filter(function (s) { return s[1].sampleRate != rate; }).length,
                 at_seams: 0, worst_frame: 0, between: 0, clicks: 0,
                 peak: 0 };
  seams.forEach(function (seam) {
    var worst = 0;
    for (var i = seam - reach; i <= seam + reach; i++) {
      near[i] = 1;
      if (error[i] > worst) worst = error[i];
      if (error[i] > result.at_seams) { result.at_seams = error[i]; result.worst_frame = i; }
    }
    if (worst > click) result.clicks++;
  });
  // The run's own ends are no seams: what comes before and after it is
  // left out of both renders alike.
  for (var i = seams[0] - 1024; i < seams[seams.length - 1] + 1024; i++) {
    if (!near[i] && error[i] > result.between) result.between = error[i];
    if (Math.abs(out[1][i]) > result.peak) result.peak = Math.abs(out[1][i]);
  }
  return result;
});
"""


def dbfs(level):
    return 20 * math.log10(level) if level > 0 else -math.inf


class TuneSeamsTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def test_the_buffers_meet_without_a_click_at_48_khz(self):
        game = self.launch(before_page=[_RECORD_GRAPH])
        self.reach_title(game)  # its keys start the sound
        play.start_puzzle(self, game)
        time.sleep(PLAYED_SECONDS + 0.5)
        self.assertEqual(game.script("return window.__graph.rates"), [RATE],
                         "the page's audio context is not at %d Hz" % RATE)
        out = game.script(_RENDER, PLAYED_SECONDS, RATE, SEAM_REACH, 10 ** (CLICK_DBFS / 20))
        self.leave_puzzle(game)
        self.quit_from_title(game)

        self.assertGreater(out["seconds"], SHORTEST_RUN,
                           "too short a run of buffers without a stall")
        self.assertGreater(out["peak"], SOUNDING, "no tune in the stretch")
        self.note("%d seams, buffers at %d Hz, %d stalls; worst error at a seam %.1f dBFS "
                  "(frame %d), between seams %.1f dBFS; %d seams above %.0f dBFS"
                  % (out["seams"], out["source_rate"], out["stalls"], dbfs(out["at_seams"]),
                     out["worst_frame"], dbfs(out["between"]), out["clicks"], CLICK_DBFS))
        # A buffer at another rate is resampled on its own: where its start
        # falls just on a frame, a frame of the seam can be lost or doubled.
        # That comes at about one seam in a thousand, some three times a
        # minute of the tune: too seldom to be sure of in a few seconds.
        self.assertEqual(out["resampled"], 0, "%d of the %d buffers started are not at the "
                         "context's rate, each resampled on its own"
                         % (out["resampled"], out["started"]))
        self.assertLess(dbfs(out["at_seams"]), CLICK_DBFS,
                        "the buffers click where they meet: %.1f dBFS at a seam, %.1f dBFS "
                        "between seams" % (dbfs(out["at_seams"]), dbfs(out["between"])))


if __name__ == "__main__":
    unittest.main()
