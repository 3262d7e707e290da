"""A private virtual X server, and a client that types on it and reads it back.

The one place that starts an X server for the tests, the benchmarks and the
package check. Keys go in through the XTEST extension, as a keyboard would
send them; the screen comes back with XGetImage. Both through ctypes on the
system's Xlib, so nothing beyond Python and the X libraries is needed.
"""
import ctypes
import ctypes.util
import os
import struct
import subprocess
import time
import zlib

from . import processes
from .layout import SCREEN_HEIGHT, SCREEN_WIDTH


class XServerError(RuntimeError):
    pass


class VirtualXServer:
    """Xvfb on a display number it picks itself, so that servers running
    side by side never share one; stopped by stop(). Its root window is black
    and it never resets between clients, as a desktop's server does not (a
    reset recompiles the keymap and stalls the next client for a while)."""

    def __init__(self):
        self.process = None
        self.display = None

    def start(self, timeout=15.0):
        read_end, write_end = os.pipe()
        try:
            self.process = processes.start(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
                 "%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT),
                 "-nolisten", "tcp", "-noreset", "-br"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        finally:
            os.close(write_end)
        number = b""
        deadline = time.monotonic() + timeout
        os.set_blocking(read_end, False)
        try:
            while not number.endswith(b"\n"):
                if time.monotonic() > deadline or self.process.poll() is not None:
                    raise XServerError("Xvfb did not start")
                try:
                    chunk = os.read(read_end, 16)
                except BlockingIOError:
                    time.sleep(0.01)
                    continue
                if not chunk:
                    raise XServerError("Xvfb closed its display pipe")
                number += chunk
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        return self.display

    def stop(self):
        if self.process is None:
            return
        processes.stop_group(self.process)
        self.process = None


class _XImage(ctypes.Structure):
    # Only the leading fields of Xlib's XImage are read.
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int),
                ("xoffset", ctypes.c_int), ("format", ctypes.c_int),
                ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong)]


_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)

# The one spelling of the keys the tests use, and their X names; a letter
# key is its lower-case letter.
_KEY_NAMES = {"escape": "Escape", "space": "space", "up": "Up", "down": "Down",
              "left": "Left", "right": "Right", "alt": "Alt_L", "f4": "F4"}


def _load(name, fallback):
    return ctypes.CDLL(ctypes.util.find_library(name) or fallback)


class XClient:
    """One connection to the display: key presses in, pixels out."""

    def __init__(self, display):
        self.xlib = _load("X11", "libX11.so.6")
        self.xtest = _load("Xtst", "libXtst.so.6")
        xlib = self.xlib
        xlib.XOpenDisplay.restype = ctypes.c_void_p
        xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        xlib.XGetImage.restype = ctypes.POINTER(_XImage)
        xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                   ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        xlib.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        xlib.XStringToKeysym.restype = ctypes.c_ulong
        xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
        xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
        xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtest.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                 ctypes.c_ulong]
        self.handle = xlib.XOpenDisplay(display.encode())
        if not self.handle:
            raise XServerError("cannot open display " + display)
        self.root = xlib.XDefaultRootWindow(self.handle)
        # A key held while the test watches the screen must not repeat.
        xlib.XAutoRepeatOff.argtypes = [ctypes.c_void_p]
        xlib.XAutoRepeatOff(self.handle)
        xlib.XSync(self.handle, 0)
        self.held = set()

    def close(self):
        if self.handle:
            for name in list(self.held):
                self.key_up(name)
            self.xlib.XCloseDisplay(self.handle)
            self.handle = None

    def _keycode(self, name):
        if name not in _KEY_NAMES and not (len(name) == 1 and name.islower()):
            raise XServerError("no key named %r: the keys are %s or a lower-case letter"
                               % (name, ", ".join(_KEY_NAMES)))
        keysym = self.xlib.XStringToKeysym(_KEY_NAMES.get(name, name).encode())
        code = self.xlib.XKeysymToKeycode(self.handle, keysym)
        if not code:
            raise XServerError("no key %r on this keyboard" % name)
        return code

    def key_down(self, name):
        self.xtest.XTestFakeKeyEvent(self.handle, self._keycode(name), 1, 0)
        self.xlib.XSync(self.handle, 0)
        self.held.add(name)

    def key_up(self, name):
        self.xtest.XTestFakeKeyEvent(self.handle, self._keycode(name), 0, 0)
        self.xlib.XSync(self.handle, 0)
        self.held.discard(name)

    def grab(self, x=0, y=0, width=SCREEN_WIDTH, height=SCREEN_HEIGHT):
        """The pixels of a rectangle of the screen, 4 bytes each: B, G, R, 0."""
        image = self.xlib.XGetImage(self.handle, self.root, x, y, width, height,
                                    _ALL_PLANES, _Z_PIXMAP)
        if not image:
            raise XServerError("XGetImage failed")
        try:
            info = image.contents
            if info.bits_per_pixel != 32:
                raise XServerError("unexpected %d bits per pixel" % info.bits_per_pixel)
            stride = info.bytes_per_line
            raw = ctypes.string_at(info.data, stride * height)
        finally:
            self.xlib.XDestroyImage(image)
        if stride != width * 4:
            raw = b"".join(raw[row * stride:row * stride + width * 4] for row in range(height))
        pixels = bytearray(raw)
        pixels[3::4] = bytes(width * height)  # the pad byte carries nothing
        return Image(width, height, bytes(pixels))


class Image:
    """A rectangle of pixels, 4 bytes each (B, G, R, 0), row after row."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    def row(self, y, x=0, width=None):
        width = self.width - x if width is None else width
        start = (y * self.width + x) * 4
        return self.pixels[start:start + width * 4]

    def crop(self, x, y, width, height):
        return Image(width, height, b"".join(self.row(y + r, x, width) for r in range(height)))

    def is_black(self):
        return not self.pixels.strip(b"\x00")

    def save_png(self, path):
        """As an RGB PNG (for screenshots and for failed comparisons)."""
        raw = bytearray()
        for y in range(self.height):
            row = self.row(y)
            line = bytearray(self.width * 3)
            line[0::3] = row[2::4]
            line[1::3] = row[1::4]
            line[2::3] = row[0::4]
            raw += b"\x00" + line

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                    chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))

    def has_white(self):
        """Whether any pixel is pure white."""
        white = b"\xff\xff\xff\x00"
        at = self.pixels.find(white)
        while at != -1 and at % 4:
            at = self.pixels.find(white, at + 1)
        return at != -1

    def __eq__(self, other):
        return (self.width, self.height, self.pixels) == (other.width, other.height, other.pixels)

    def differences(self, other):
        """Bounding box (x0, y0, x1, y1) of the pixels that differ, or None."""
        box = None
        for y in range(self.height):
            a, b = self.row(y), other.row(y)
            if a == b:
                continue
            xs = [i // 4 for i in range(0, len(a), 4) if a[i:i + 4] != b[i:i + 4]]
            if box is None:
                box = [xs[0], y, xs[-1], y]
            else:
                box = [min(box[0], xs[0]), box[1], max(box[2], xs[-1]), y]
        return None if box is None else tuple(box)

    def white_box(self):
        """Bounding box (x0, y0, x1, y1) of the pure white pixels, or None."""
        box = None
        white = b"\xff\xff\xff\x00"
        for y in range(self.height):
            line = self.row(y)
            first = line.find(white)
            while first != -1 and first % 4:
                first = line.find(white, first + 1)
            if first == -1:
                continue
            last = line.rfind(white)
            while last % 4:
                last = line.rfind(white, 0, last)
            if box is None:
                box = [first // 4, y, last // 4, y]
            else:
                box = [min(box[0], first // 4), box[1], max(box[2], last // 4), y]
        return None if box is None else tuple(box)
