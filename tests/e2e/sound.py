"""The sound the game played, as the sound tap caught it, and the tune file."""
import array
import math
import os
import sys
import wave

CAPTURE_RATE = 44100  # frames a second; two 16-bit channels a frame


class Capture:
    """What a game played: frame i sounded i / 44100 s after `start`, on the
    same monotonic clock as time.monotonic()."""

    def __init__(self, path):
        self.samples = array.array("h")
        with open(path, "rb") as raw:
            data = raw.read()
        self.samples.frombytes(data[:len(data) // 4 * 4])
        if sys.byteorder != "little":
            self.samples.byteswap()
        with open(path + ".start") as start:
            self.start = int(start.read()) / 1e9

    @classmethod
    def of(cls, game):
        if not os.path.exists(game.capture_path + ".start"):
            return None
        return cls(game.capture_path)

    @property
    def end(self):
        return self.start + len(self.samples) / 2 / CAPTURE_RATE

    def left(self, begin, end):
        """The left channel between two moments."""
        return self._channel(begin, end, 0)

    def _channel(self, begin, end, channel):
        first = max(0, int((begin - self.start) * CAPTURE_RATE))
        last = min(len(self.samples) // 2, int((end - self.start) * CAPTURE_RATE))
        return self.samples[2 * first + channel:2 * last:2]

    def both(self, begin, end):
        first = max(0, int((begin - self.start) * CAPTURE_RATE))
        last = min(len(self.samples) // 2, int((end - self.start) * CAPTURE_RATE))
        return self.samples[2 * first:2 * last]

    def loudest(self, begin, end):
        part = self.both(begin, end)
        return max((abs(s) for s in part), default=0)

    def onset(self, begin, end, threshold):
        """The first moment between begin and end when the sound passes
        `threshold`, or None."""
        first = max(0, int((begin - self.start) * CAPTURE_RATE))
        part = self.left(begin, end)
        for i, s in enumerate(part):
            if abs(s) > threshold:
                return self.start + (first + i) / CAPTURE_RATE
        return None


def rms(samples):
    if not samples:
        return 0.0
    return math.sqrt(sum(s * s for s in samples) / len(samples))


class Tune:
    """A 16-bit WAV file, as one channel of samples at its own rate."""

    def __init__(self, path):
        with wave.open(path, "rb") as wav:
            if wav.getsampwidth() != 2:
                raise ValueError(path + ": only 16-bit samples are read here")
            self.rate = wav.getframerate()
            channels = wav.getnchannels()
            data = array.array("h")
            data.frombytes(wav.readframes(wav.getnframes()))
        if sys.byteorder != "little":
            data.byteswap()
        self.samples = data[0::channels]

    def seconds(self, begin, end):
        return self.samples[int(begin * self.rate):int(end * self.rate)]

    def onset(self, threshold):
        for i, s in enumerate(self.samples):
            if abs(s) > threshold:
                return i / self.rate
        return None


def resampled(samples, from_rate, to_rate):
    """Picks the nearest sample: enough to compare shapes, not for listening."""
    count = int(len(samples) * to_rate / from_rate)
    return [samples[min(len(samples) - 1, int(i * from_rate / to_rate))] for i in range(count)]


def best_correlation(heard, tune, max_shift):
    """The highest normalised correlation of `tune` against `heard` shifted
    by 0 to max_shift samples, and that shift."""
    n = len(tune)
    tune_norm = math.sqrt(sum(t * t for t in tune)) or 1.0
    best = (-1.0, 0)
    for shift in range(max_shift + 1):
        part = heard[shift:shift + n]
        if len(part) < n:
            break
        part_norm = math.sqrt(sum(p * p for p in part)) or 1.0
        score = sum(p * t for p, t in zip(part, tune)) / (part_norm * tune_norm)
        best = max(best, (score, shift))
    return best
