"""A private virtual X server, and a client that types on it and reads it back.

The one place that starts an X server for the tests, the benchmarks and the
package check. Keys go in through the XTEST extension, as a keyboard would
send them; the screen comes back with XGetImage. Both through ctypes on the
system's Xlib, so nothing beyond Python and the X libraries is needed.
"""
import ctypes
import ctypes.util
import os
import subprocess
import time

from . import keys, processes
from .image import Image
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
        keysym = self.xlib.XStringToKeysym(keys.key(name).keysym.encode())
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
