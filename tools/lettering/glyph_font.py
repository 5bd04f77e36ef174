"""glyph_font.py -- the bitmap glyph font for numbers, times and names, in two sizes.

Writes assets/images/glyphs_small.png (4096 x 448) and glyphs_large.png (4096 x 1128):
white glyphs with a dark outline, drawn at twice the logical size, one cell of
2 x advance by 2 x cell height per glyph, packed in glyph order in rows. Returns the
advance, x and y tables for the generated source.
"""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from fontcover import font_coverage
from png_writer import save_png

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

# The repertoire: Latin, Greek, Cyrillic and Vietnamese, the en dash and the apostrophe.
RANGES = [(0x20, 0x7E), (0xA1, 0x24F), (0x384, 0x3CE), (0x400, 0x45F), (0x490, 0x491),
          (0x1EA0, 0x1EF9), (0x2013, 0x2013), (0x2019, 0x2019)]
UNASSIGNED = (0x38B, 0x38D, 0x3A2)  # in the Greek range; drawn as the question mark
GLYPH_COUNT = 791
REPLACEMENT = 31

ATLAS_WIDTH = 4096
OUTLINE = (16, 10, 30)

# Per size: font size in atlas pixels, cell height and baseline in logical pixels,
# atlas height, largest advance, outline width in atlas pixels.
SIZES = [
    dict(name="small", font_size=38, cell=28, baseline=20, height=448, max_advance=34, stroke=3),
    dict(name="large", font_size=69, cell=47, baseline=35, height=1128, max_advance=58, stroke=4),
]
MARGIN = 5  # logical pixels of a cell beyond the glyph's own advance (2.5 on each side)


def glyph_codes():
    codes = []
    for first, last in RANGES:
        codes.extend(range(first, last + 1))
    assert len(codes) == GLYPH_COUNT and codes[0] == 0x20 and codes[REPLACEMENT] == 0x3F
    return codes


def _masks(font, ch, stroke, width, height, origin_x, baseline):
    """Fill and outer (fill + outline) coverage of one character as float arrays 0..1."""
    fill = Image.new("L", (width, height), 0)
    ImageDraw.Draw(fill).text((origin_x, baseline), ch, font=font, fill=255, anchor="ls")
    outer = Image.new("L", (width, height), 0)
    ImageDraw.Draw(outer).text((origin_x, baseline), ch, font=font, fill=255, anchor="ls",
                               stroke_width=stroke, stroke_fill=255)
    return (np.asarray(fill, dtype=np.float64) / 255.0,
            np.asarray(outer, dtype=np.float64) / 255.0)


def ink_bounds(mask, threshold=0.0):
    """(left, top, right, bottom) of the pixels with coverage above threshold, or None."""
    rows = np.nonzero(mask.max(axis=1) > threshold)[0]
    cols = np.nonzero(mask.max(axis=0) > threshold)[0]
    if len(rows) == 0:
        return None
    return cols[0], rows[0], cols[-1] + 1, rows[-1] + 1


def _cell_image(ch, size, advance, fonts):
    """RGBA pixels of one cell: the glyph's own advance centred in the cell (2.5 logical
    pixels on each side), its baseline size['baseline'] below the top. A glyph that pokes
    out sideways is moved inside; one whose letter (not its outline) is too tall or too
    wide for the cell is drawn at the largest smaller font size that fits."""
    cell_w, cell_h = 2 * advance, 2 * size["cell"]
    pad = 64
    base = 2 * size["baseline"] + pad
    font_size = size["font_size"]
    while True:
        font = fonts(font_size)
        origin = pad + MARGIN + (2 * (advance - MARGIN) - font.getlength(ch)) / 2.0
        fill, outer = _masks(font, ch, size["stroke"], cell_w + 2 * pad, cell_h + 2 * pad,
                             origin, base)
        inner = ink_bounds(fill)
        if inner is None:
            break
        fits_down = inner[1] >= pad and inner[3] <= pad + cell_h
        fits_across = inner[2] - inner[0] <= cell_w
        if (fits_down and fits_across) or font_size <= 8:
            outside = ink_bounds(outer)
            shift = 0
            if outside[2] - outside[0] <= cell_w:
                if outside[0] < pad:
                    shift = pad - outside[0]
                elif outside[2] > pad + cell_w:
                    shift = pad + cell_w - outside[2]
            elif inner[0] < pad or inner[2] > pad + cell_w:
                shift = pad + (cell_w - (inner[2] - inner[0])) // 2 - inner[0]
            if shift:
                fill, outer = _masks(font, ch, size["stroke"], cell_w + 2 * pad,
                                     cell_h + 2 * pad, origin + shift, base)
            break
        font_size -= 1
    fill = fill[pad:pad + cell_h, pad:pad + cell_w]
    outer = outer[pad:pad + cell_h, pad:pad + cell_w]
    rgba = np.zeros((cell_h, cell_w, 4), dtype=np.float64)
    for c in range(3):
        rgba[:, :, c] = fill * 255.0 + (1.0 - fill) * OUTLINE[c]
    rgba[:, :, 3] = np.maximum(outer, fill) * 255.0
    rgba[rgba[:, :, 3] == 0] = 0
    return np.clip(np.rint(rgba), 0, 255).astype(np.uint8), font_size


def _advances(font, size, codes):
    """Logical advance of every glyph: its own advance at scale 1, rounded, plus the
    cell's margin, kept within 6 and the size's largest advance."""
    out = []
    for c in codes:
        natural = font.getlength("?" if c in UNASSIGNED else chr(c)) / 2.0
        out.append(min(size["max_advance"], max(6, int(natural + 0.5) + MARGIN)))
    return out


def glyph_metrics_only():
    """The advances of both sizes without drawing anything: [{'advance': [...]}] * 2."""
    codes = glyph_codes()
    return [dict(advance=_advances(ImageFont.truetype(FONT, s["font_size"],
                                                      layout_engine=ImageFont.Layout.RAQM), s, codes))
            for s in SIZES]


def make_glyph_font(small_path, large_path, log):
    """Renders both atlases and returns (codes, [small metrics, large metrics]) where each
    metrics entry is a dict of lists 'advance', 'x', 'y'."""
    covered = font_coverage(FONT)
    codes = glyph_codes()
    missing = [c for c in codes if c not in covered and c not in UNASSIGNED]
    if missing:
        raise SystemExit("glyph font: %s lacks %s" % (FONT, ", ".join("U+%04X" % c for c in missing)))
    all_metrics = []
    for size, path in ((SIZES[0], small_path), (SIZES[1], large_path)):
        cache = {}

        def fonts(px):
            if px not in cache:
                cache[px] = ImageFont.truetype(FONT, px, layout_engine=ImageFont.Layout.RAQM)
            return cache[px]

        advances = _advances(fonts(size["font_size"]), size, codes)
        atlas = np.zeros((size["height"], ATLAS_WIDTH, 4), dtype=np.uint8)
        xs, ys = [], []
        x = y = 0
        cell_h = 2 * size["cell"]
        smaller = []
        images = {}
        for c, advance in zip(codes, advances):
            w = 2 * advance
            if x + w > ATLAS_WIDTH:
                x, y = 0, y + cell_h
            if y + cell_h > size["height"]:
                raise SystemExit("glyph font: the %s glyphs do not fit in %d rows"
                                 % (size["name"], size["height"] // cell_h))
            ch = "?" if c in UNASSIGNED else chr(c)
            if ch not in images:
                images[ch] = _cell_image(ch, size, advance, fonts)
            image, used = images[ch]
            if used != size["font_size"] and c not in UNASSIGNED:
                smaller.append("U+%04X at %d" % (c, used))
            atlas[y:y + cell_h, x:x + w] = image
            xs.append(x)
            ys.append(y)
            x += w
        save_png(atlas, "RGBA", path)
        log("glyph font %s: font size %d, %d rows, advances %d..%d, digits %d, space %d, "
            "'?' %d; drawn smaller to fit the cell: %s"
            % (size["name"], size["font_size"], y // cell_h + 1, min(advances), max(advances),
               advances[codes.index(0x30)], advances[0], advances[REPLACEMENT],
               ", ".join(smaller) if smaller else "none"))
        all_metrics.append(dict(advance=advances, x=xs, y=ys))
    return codes, all_metrics
