"""png_writer.py -- writes the lettering's PNGs in the form the game decodes fastest.

Every row is stored unfiltered (filter type 0) in one zlib stream at level 9: the game's
decoder undoes adaptive filters byte by byte, and on lettering (flat colour, wide empty
areas) unfiltered rows also compress smaller. Deterministic: the same pixels give the same
bytes.
"""

import struct
import zlib

import numpy as np

_COLOUR_TYPES = {"LA": (4, 2), "RGBA": (6, 4)}


def _chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def save_png(pixels, mode, path):
    """pixels: h x w x channels uint8 array (or a PIL image); mode "RGBA" or "LA"."""
    colour_type, channels = _COLOUR_TYPES[mode]
    pixels = np.ascontiguousarray(np.asarray(pixels), dtype=np.uint8)
    h, w = pixels.shape[:2]
    rows = np.zeros((h, 1 + channels * w), np.uint8)
    rows[:, 1:] = pixels.reshape(h, channels * w)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(_chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, colour_type, 0, 0, 0)))
        f.write(_chunk(b"IDAT", zlib.compress(rows.tobytes(), 9)))
        f.write(_chunk(b"IEND", b""))
