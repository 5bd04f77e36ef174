"""fontcover.py -- which characters a font file maps to a glyph of its own, read from its cmap.

Reads TrueType/OpenType files and collections (.ttc) directly, so the lettering tool needs
nothing beyond Pillow and numpy. Only the Unicode subtables (formats 4 and 12) are read.
"""

import struct

_cache = {}


def _table_offsets(data, index):
    """Offsets of the tables of font `index` in the file: {tag: (offset, length)}."""
    base = 0
    if data[:4] == b"ttcf":
        count = struct.unpack_from(">I", data, 8)[0]
        if index >= count:
            raise ValueError("font collection has %d fonts, not %d" % (count, index + 1))
        base = struct.unpack_from(">I", data, 12 + 4 * index)[0]
    tables = struct.unpack_from(">H", data, base + 4)[0]
    out = {}
    for t in range(tables):
        tag, _, offset, length = struct.unpack_from(">4sIII", data, base + 12 + 16 * t)
        out[tag.decode("latin-1")] = (offset, length)
    return out


def _format4(data, at, covered):
    segments = struct.unpack_from(">H", data, at + 6)[0] // 2
    ends = struct.unpack_from(">%dH" % segments, data, at + 14)
    starts = struct.unpack_from(">%dH" % segments, data, at + 16 + 2 * segments)
    deltas = struct.unpack_from(">%dh" % segments, data, at + 16 + 4 * segments)
    range_at = at + 16 + 6 * segments
    ranges = struct.unpack_from(">%dH" % segments, data, range_at)
    for s in range(segments):
        for c in range(starts[s], ends[s] + 1):
            if c == 0xFFFF:
                continue
            if ranges[s] == 0:
                glyph = (c + deltas[s]) & 0xFFFF
            else:
                where = range_at + 2 * s + ranges[s] + 2 * (c - starts[s])
                glyph = struct.unpack_from(">H", data, where)[0]
                if glyph:
                    glyph = (glyph + deltas[s]) & 0xFFFF
            if glyph:
                covered.add(c)


def _format12(data, at, covered):
    groups = struct.unpack_from(">I", data, at + 12)[0]
    for g in range(groups):
        start, end, glyph = struct.unpack_from(">III", data, at + 16 + 12 * g)
        for c in range(start, end + 1):
            if glyph + (c - start):
                covered.add(c)


def font_coverage(path, index=0):
    """The set of code points that font `index` of the file maps to a real glyph."""
    key = (path, index)
    if key in _cache:
        return _cache[key]
    with open(path, "rb") as f:
        data = f.read()
    offset, _ = _table_offsets(data, index)["cmap"]
    count = struct.unpack_from(">H", data, offset + 2)[0]
    subtables = {}
    for r in range(count):
        platform, encoding, sub = struct.unpack_from(">HHI", data, offset + 4 + 8 * r)
        subtables[(platform, encoding)] = offset + sub
    covered = set()
    for key_pe in ((3, 10), (0, 4), (0, 6), (3, 1), (0, 3), (0, 1), (0, 0)):
        if key_pe in subtables:
            at = subtables[key_pe]
            fmt = struct.unpack_from(">H", data, at)[0]
            if fmt == 12:
                _format12(data, at, covered)
                break
            if fmt == 4:
                _format4(data, at, covered)
                break
    if not covered:
        raise ValueError("%s: no Unicode cmap subtable of format 4 or 12" % path)
    _cache[key] = covered
    return covered
