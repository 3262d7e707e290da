"""A rectangle of the screen as the harness reads it back, from an X server
or a browser's canvas alike: comparisons, crops and PNG files."""
import struct
import zlib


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
