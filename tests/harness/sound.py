"""The sound the game played, as the sound tap caught it, and the tune file."""
import array
import math
import os
import sys
import wave

CAPTURE_RATE = 44100  # frames a second; two 16-bit channels a frame
# The mixer's output when nothing plays is zero; allow for rounding. A
# sample past this is sound; a stretch that stays within it, silence.
SILENT = 8


class Capture:
    """What a game played: frame i sounded i / 44100 s after `start`, on the
    same monotonic clock as time.monotonic(). Where the game fell behind (a
    busy machine), the capture holds silence that the game did not make:
    `gaps` lists those stretches as (first frame, frames). A game under test
    gives its own (sound()): the sound tap's file (from_file), or the
    buffers a page handed to Web Audio (from_buffers)."""

    def __init__(self, samples, start, gaps=()):
        self.samples = samples
        self.start = start
        self.gaps = list(gaps)

    @classmethod
    def from_file(cls, path):
        """The sound tap's recording: its samples, PATH.start (the first
        frame's moment, in ns) and PATH.gaps."""
        samples = array.array("h")
        with open(path, "rb") as raw:
            data = raw.read()
        samples.frombytes(data[:len(data) // 4 * 4])
        if sys.byteorder != "little":
            samples.byteswap()
        with open(path + ".start") as start:
            start = int(start.read()) / 1e9
        gaps = []
        if os.path.exists(path + ".gaps"):
            with open(path + ".gaps") as listed:
                gaps = [tuple(int(n) for n in line.split()) for line in listed if line.strip()]
        return cls(samples, start, gaps)

    @classmethod
    def from_buffers(cls, buffers):
        """Buffers of stereo frames, each with the moment it was made, laid
        end to end from the first one's moment on; a buffer made more than a
        buffer's length after the last one ended starts after a gap."""
        if not buffers:
            return None
        start = buffers[0][0]
        samples = array.array("h")
        gaps = []
        for moment, buffer in buffers:
            frames = len(samples) // 2
            due = int((moment - start) * CAPTURE_RATE)
            if due - frames > len(buffer) // 2:
                gaps.append((frames, due - frames))
                samples.extend([0] * (2 * (due - frames)))
            samples.extend(buffer)
        return cls(samples, start, gaps)

    @classmethod
    def of(cls, game):
        """The sound tap's recording of a game run as a process, or None."""
        if not os.path.exists(game.capture_path + ".start"):
            return None
        return cls.from_file(game.capture_path)

    @property
    def end(self):
        return self.start + len(self.samples) / 2 / CAPTURE_RATE

    def left(self, begin, end):
        """The left channel between two moments."""
        return self.samples[2 * self.frame_at(begin):2 * self.frame_at(end):2]

    def both(self, begin, end):
        return self.samples[2 * self.frame_at(begin):2 * self.frame_at(end)]

    def frame_at(self, moment):
        return max(0, min(len(self.samples) // 2, int((moment - self.start) * CAPTURE_RATE)))

    def _in_gap(self, frame):
        return any(first <= frame < first + length for first, length in self.gaps)

    def made_after(self, moment, seconds):
        """The left channel of what the game made from `moment` on, the gaps
        left out, `seconds` long (or less at the end of the capture)."""
        return self._made(self.frame_at(moment), int(seconds * CAPTURE_RATE), 1)

    def made_before(self, moment, seconds):
        """As made_after, for what the game made before `moment`."""
        return self._made(self.frame_at(moment) - 1, int(seconds * CAPTURE_RATE), -1)[::-1]

    def _made(self, frame, count, step):
        picked = []
        frames = len(self.samples) // 2
        while len(picked) < count and 0 <= frame < frames:
            if not self._in_gap(frame):
                picked.append(self.samples[2 * frame])
            frame += step
        return picked

    def loudest(self, begin, end):
        part = self.both(begin, end)
        return max((abs(s) for s in part), default=0)

    def onset(self, begin, end, threshold):
        """The first moment between begin and end when the sound passes
        `threshold`, or None."""
        first = self.frame_at(begin)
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
