"""shaping.py -- lays a line of text out in the right fonts, order and direction, and
renders it as coverage masks.

A line is cut into runs of one font and one bidi level: every character takes the first
font of its language's chain that has it (marks, joiners and neutral characters such as
spaces, digits and punctuation stay in the run they are in when its font has them), and
the bidi levels come from FriBidi (the same library raqm uses). Runs are put in visual
order (rule L2) and each is shaped by raqm in its own direction, so Arabic joins, Indic
conjuncts form and Thai marks stack, while digits and dashes missing from a script's font
come from a font that has them.
"""

import ctypes
import unicodedata

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from font_files import CJK, DEJAVU, NOTO  # noqa: F401 (the font paths, for the callers)
from fontcover import font_coverage

LATIN = (NOTO + "NotoSans-Bold.ttf", 0)

_fribidi = ctypes.CDLL("libfribidi.so.0")
_PAR_LTR, _PAR_RTL = 0x110, 0x111


def bidi_levels(text, rtl):
    """Resolved embedding level of every character of one paragraph, with trailing
    whitespace put back at the paragraph level (rule L1)."""
    n = len(text)
    if n == 0:
        return []
    chars = (ctypes.c_uint32 * n)(*[ord(c) for c in text])
    types = (ctypes.c_uint32 * n)()
    _fribidi.fribidi_get_bidi_types(chars, n, types)
    brackets = (ctypes.c_uint32 * n)()
    _fribidi.fribidi_get_bracket_types(chars, n, types, brackets)
    levels = (ctypes.c_int8 * n)()
    base = ctypes.c_uint32(_PAR_RTL if rtl else _PAR_LTR)
    if not _fribidi.fribidi_get_par_embedding_levels_ex(types, brackets, n, ctypes.byref(base), levels):
        raise SystemExit("fribidi could not resolve %r" % text)
    out = list(levels)
    par = 1 if rtl else 0
    i = n - 1
    while i >= 0 and unicodedata.bidirectional(text[i]) in ("WS", "BN", "S", "B"):
        out[i] = par
        i -= 1
    return out


def visual_order(levels):
    """Indices of items with the given levels in visual order (rule L2)."""
    order = list(range(len(levels)))
    if not levels:
        return order
    top = max(levels)
    lowest_odd = min(l for l in levels if l % 2) if any(l % 2 for l in levels) else top + 1
    for level in range(top, lowest_odd - 1, -1):
        i = 0
        while i < len(order):
            if levels[order[i]] >= level:
                j = i
                while j < len(order) and levels[order[j]] >= level:
                    j += 1
                order[i:j] = order[i:j][::-1]
                i = j
            else:
                i += 1
    return order


def _neutral(ch):
    cat = unicodedata.category(ch)
    return cat[0] in "ZPSN" or cat == "Cf"


def _joins(ch):
    """Characters that belong to the character before them whatever font has them."""
    cat = unicodedata.category(ch)
    return cat[0] == "M" or ch in "\u200c\u200d"


class Chain:
    """The fonts of one language in order of preference, at one size (atlas pixels).
    Entries: (path, index, size) or (path, index, size, embolden), where embolden is the
    number of pixels its letters are thickened by on each side."""

    def __init__(self, entries, language=None):
        self.entries = [tuple(e) + (0,) * (4 - len(e)) for e in entries]
        self.language = language
        self._fonts = [ImageFont.truetype(p, s, index=i, layout_engine=ImageFont.Layout.RAQM)
                       for p, i, s, _ in self.entries]
        self._embolden = [b for _, _, _, b in self.entries]
        self._cover = [font_coverage(p, i) for p, i, _, _ in self.entries]

    def font_for(self, ch):
        for k, cover in enumerate(self._cover):
            if ord(ch) in cover:
                return k
        if unicodedata.category(ch) == "Cf":
            return None  # a format control such as a joiner: the shaper handles it unseen
        raise SystemExit("no font has U+%04X %s (%s); fonts tried: %s"
                         % (ord(ch), unicodedata.name(ch, "?"), ch,
                            ", ".join("%s#%d" % (p.rsplit("/", 1)[-1], i) for p, i, _, _ in self.entries)))

    def covers(self, k, ch):
        return ord(ch) in self._cover[k]

    def runs(self, text, rtl):
        """[(font number, level, text)] in visual order."""
        levels = bidi_levels(text, rtl)
        pieces = []  # [font, level, chars] in logical order
        for ch, level in zip(text, levels):
            if pieces:
                last = pieces[-1]
                same_level = last[1] == level
                if same_level and (_joins(ch) or (_neutral(ch) and self.covers(last[0], ch))):
                    last[2].append(ch)
                    continue
            k = self.font_for(ch)
            if k is None:
                if pieces and pieces[-1][1] == level:
                    pieces[-1][2].append(ch)
                    continue
                k = 0
            if pieces and pieces[-1][0] == k and pieces[-1][1] == level:
                pieces[-1][2].append(ch)
            else:
                pieces.append([k, level, [ch]])
        order = visual_order([p[1] for p in pieces])
        return [(pieces[i][0], pieces[i][1], "".join(pieces[i][2])) for i in order]

    def _style(self, level):
        kw = {"direction": "rtl" if level % 2 else "ltr"}
        if self.language:
            kw["language"] = self.language
        return kw

    def advance(self, text, rtl):
        """Advance of the whole line in pixels (float)."""
        return sum(self._fonts[k].getlength(t, **self._style(level))
                   for k, level, t in self.runs(text, rtl))

    def render(self, text, rtl, origin_x, baseline, width, height, stroke):
        """(fill, outer) coverage arrays 0..1 of the line drawn with its pen starting at
        origin_x on the given baseline; outer includes an outline `stroke` pixels wide.
        Returns also the advance."""
        fill = Image.new("L", (width, height), 0)
        outer = Image.new("L", (width, height), 0)
        df, do = ImageDraw.Draw(fill), ImageDraw.Draw(outer)
        pen = float(origin_x)
        for k, level, t in self.runs(text, rtl):
            font = self._fonts[k]
            bold = self._embolden[k]
            kw = self._style(level)
            if bold:
                df.text((pen, baseline), t, font=font, fill=255, anchor="ls",
                        stroke_width=bold, stroke_fill=255, **kw)
            else:
                df.text((pen, baseline), t, font=font, fill=255, anchor="ls", **kw)
            do.text((pen, baseline), t, font=font, fill=255, anchor="ls",
                    stroke_width=stroke + bold, stroke_fill=255, **kw)
            pen += font.getlength(t, **kw)
        return (np.asarray(fill, dtype=np.float64) / 255.0,
                np.asarray(outer, dtype=np.float64) / 255.0, pen - origin_x)
