"""The tune on a sound device at 48 kHz, as most are, has no clicks where
one of the page's buffers ends and the next begins: what the page's audio
graph plays, rendered offline at its context's rate, is the same as its
buffers played as one."""
import unittest

from harness import puzzle_play as play
from harness.case import RealGameTestCase
from web_case import require_web_build, wait_in_page

# After a stall of the page (longer than the 100 ms queued), the page
# starts its queue again a little ahead of the context's time: the run of
# buffers after it is the one rendered. A seam falls on one of the
# context's samples once in 147 buffers at 48 kHz (1024 / 44100 s is
# 163840 / 147 of its samples): a run longer than that.
STALL_AFTER = 60
STALL = 0.3
BUFFERS = 300
RUN = 200
# The largest difference at the seams, against the tune's peak (-40 dB).
SEAM_LIMIT = 0.01

# Before the page's own script: a context the page makes without asking for
# a rate runs at 48 kHz; each buffer the page starts is kept, with when.
_DEVICE_AT_48_KHZ = """
window.__seams = { starts: [], context: null, result: null };
(function () {
  var seams = window.__seams;
  ['AudioContext', 'webkitAudioContext'].forEach(function (name) {
    var Original = window[name];
    if (typeof Original !== 'function') return;
    window[name] = class extends Original {
      constructor(options) {
        super(Object.assign({ sampleRate: 48000 }, options || {}));
        seams.context = this;
      }
    };
  });
  var start = AudioBufferSourceNode.prototype.start;
  AudioBufferSourceNode.prototype.start = function (when) {
    var buffer = this.buffer;
    if (buffer && seams.starts.length < %d)
      seams.starts.push({ when: when, rate: buffer.sampleRate,
                          samples: buffer.getChannelData(0).slice() });
    return start.apply(this, arguments);
  };
})();
""" % BUFFERS

# Renders the last run of buffers kept that follow on each other, at the
# page's context's rate, as the page started them and as one buffer;
# window.__seams.result gets the largest difference, the peak, and the
# run's length.
_RENDER = """
var seams = window.__seams;
var kept = seams.starts, rate = seams.context.sampleRate, source_rate = kept[0].rate;
var run_from = 0;
kept.forEach(function (s, i) {
  var before = kept[i - 1];
  if (i > 0 && Math.abs(s.when - (before.when + before.samples.length / source_rate)) > 1e-6)
    run_from = i;
});
var starts = kept.slice(run_from);
var total = 0;
starts.forEach(function (s) { total += s.samples.length; });
// At the page's own times, which keep where each seam falls.
var begin = starts[0].when, end = begin + total / source_rate;
var length = Math.ceil(end * rate) + 512;
function render(as_one) {
  var context = new OfflineAudioContext(1, length, rate);
  function play(samples, when) {
    var buffer = context.createBuffer(1, samples.length, source_rate);
    buffer.getChannelData(0).set(samples);
    var node = context.createBufferSource();
    node.buffer = buffer;
    node.connect(context.destination);
    node.start(when);
  }
  if (as_one) {
    var all = new Float32Array(total), at = 0;
    starts.forEach(function (s) { all.set(s.samples, at); at += s.samples.length; });
    play(all, begin);
  } else {
    starts.forEach(function (s) { play(s.samples, s.when); });
  }
  return context.startRendering();
}
Promise.all([render(false), render(true)]).then(function (done) {
  var page = done[0].getChannelData(0), one = done[1].getChannelData(0);
  var worst = 0, peak = 0;
  var from = Math.ceil(begin * rate) + 64, to = Math.floor(end * rate) - 64;
  for (var i = from; i < to; i++) {
    worst = Math.max(worst, Math.abs(page[i] - one[i]));
    peak = Math.max(peak, Math.abs(one[i]));
  }
  seams.result = { worst: worst, peak: peak, buffers: starts.length, rate: rate,
                   source_rate: source_rate };
}, function (error) { seams.result = { error: String(error) }; });
"""


class TuneSeamsTest(RealGameTestCase):
    @classmethod
    def setUpClass(cls):
        require_web_build()
        super().setUpClass()

    def test_the_buffers_seams_do_not_click_at_48_khz(self):
        game = self.launch(before_page=[_DEVICE_AT_48_KHZ])
        self.reach_title(game)
        play.start_puzzle(self, game)
        wait_in_page(self, "return window.__seams.starts.length >= %d" % STALL_AFTER,
                     "%d buffers of the tune" % STALL_AFTER, 20)
        game.script("var until = performance.now() + %d; while (performance.now() < until) {}"
                    % (STALL * 1000))
        wait_in_page(self, "return window.__seams.starts.length >= %d" % BUFFERS,
                     "%d buffers of the tune" % BUFFERS, 20)
        game.script(_RENDER)
        result = wait_in_page(self, "return window.__seams.result", "offline rendering", 20)
        self.note("seams at %s Hz: %r" % (result.get("rate"), result))
        self.assertNotIn("error", result)
        self.assertGreaterEqual(result["buffers"], RUN,
                                "no long run of buffers after the stall: %r" % result)
        self.assertGreater(result["peak"], 0.01, "the tune is silent: %r" % result)
        self.assertLess(result["worst"], SEAM_LIMIT * result["peak"],
                        "the seams click: %r" % result)
        self.leave_puzzle(game)
        self.quit_from_title(game)


if __name__ == "__main__":
    unittest.main()
