"""titles.py -- the game's title in every language as a picture (message 0).

Lettered like the Danish title logo (tools/vok/STYLE.txt): the Black weight of Noto Sans
or the heaviest Noto face of the script, a pale gold to warm orange gradient with a gloss
band, a dark plum outline 0.087 of the font size wide and a soft shadow below right.
Drawn at twice the size and reduced; 208 pixels high, at most 1816 wide, 8-bit RGBA.
"""

import os

import numpy as np
from PIL import Image, ImageFilter

from shaping import CJK, DEJAVU, NOTO, Chain
import text_atlas
from glyph_font import ink_bounds
from png_writer import save_png

HEIGHT = 208
MAX_WIDTH = 1816
FONT_SIZE = 150       # at the final size; smaller when the title would not fit
MARGIN = 6            # empty pixels kept around the lettering at the final size

TOP = np.array([255, 236, 140], dtype=np.float64)     # pale gold
BOTTOM = np.array([255, 158, 38], dtype=np.float64)   # warm orange
OUTLINE = np.array([74, 28, 44], dtype=np.float64)    # dark plum
SHADOW = np.array([44, 17, 26], dtype=np.float64)     # the outline x 0.6
OUTLINE_WIDTH = 0.087   # of the font size
SHADOW_OFFSET = (0.048, 0.067)
SHADOW_BLUR = 0.0144
SHADOW_ALPHA = 0.75
GLOSS = (0.45, 0.26, 0.13)  # strength, centre and half width, in ink heights from the top

LATIN_BLACK = (NOTO + "NotoSans-Black.ttf", 0)
SCRIPT_FONTS = {
    "he": [(NOTO + "NotoSansHebrew-Black.ttf", 0)],
    "ar": [(NOTO + "NotoSansArabic-Black.ttf", 0)],
    "fa": [(NOTO + "NotoSansArabic-Black.ttf", 0)],
    "ur": [(NOTO + "NotoNaskhArabic-Bold.ttf", 0)],
    "hi": [(NOTO + "NotoSansDevanagari-Black.ttf", 0)],
    "bn": [(NOTO + "NotoSansBengali-Black.ttf", 0)],
    "th": [(NOTO + "NotoSansThai-Black.ttf", 0)],
    "ko": [(CJK, 1)],
    "ja": [(CJK, 0)],
    "zh": [(CJK, 2)],
}
FALLBACK = [LATIN_BLACK, (DEJAVU, 0), (CJK, 0)]


def _chain(code, size):
    entries = [(p, i, size) for p, i in SCRIPT_FONTS.get(code, []) + FALLBACK]
    language = text_atlas.SCRIPTS[code].language if code in text_atlas.SCRIPTS else None
    return Chain(entries, language)


def _letter(code, text, size2):
    """Layers of the title drawn with font size size2 (twice the final size): RGBA float
    image (premultiplied) and its bounding box of visible pixels."""
    rtl = text_atlas.piece_rtl(code, text)
    chain = _chain(code, size2)
    stroke = int(round(OUTLINE_WIDTH * size2))
    pad = 2 * stroke + int(size2 * 0.3)
    width = int(chain.advance(text, rtl)) + 2 * pad
    height = int(size2 * 2.2) + 2 * pad
    baseline = pad + int(size2 * 1.4)
    fill, outer, _ = chain.render(text, rtl, pad, baseline, width, height, stroke)
    # shadow: the outlined shape moved down right and blurred
    dx, dy = int(round(SHADOW_OFFSET[0] * size2)), int(round(SHADOW_OFFSET[1] * size2))
    shadow = np.zeros_like(outer)
    shadow[dy:, dx:] = outer[:height - dy, :width - dx]
    blurred = Image.fromarray(np.clip(np.rint(shadow * 255), 0, 255).astype(np.uint8), "L")
    blurred = blurred.filter(ImageFilter.GaussianBlur(SHADOW_BLUR * size2))
    shadow = np.asarray(blurred, dtype=np.float64) / 255.0 * SHADOW_ALPHA
    # fill colour: gradient over the ink height with a gloss band
    _, top, _, bottom = ink_bounds(fill)
    t = (np.arange(height, dtype=np.float64) - top) / max(1, bottom - top)
    t = np.clip(t, 0.0, 1.0)
    colour = TOP[None, :] + t[:, None] * (BOTTOM - TOP)[None, :]
    gloss = np.clip(1.0 - np.abs(t - GLOSS[1]) / GLOSS[2], 0.0, 1.0) * GLOSS[0]
    colour = colour * (1.0 - gloss[:, None]) + 255.0 * gloss[:, None]
    # composite shadow, outline, fill (premultiplied)
    out = np.zeros((height, width, 4), dtype=np.float64)
    for alpha, rgb in ((shadow, SHADOW), (outer, OUTLINE)):
        a = alpha[:, :, None]
        out[:, :, :3] = rgb[None, None, :] * a + out[:, :, :3] * (1.0 - a)
        out[:, :, 3:] = a + out[:, :, 3:] * (1.0 - a)
    a = fill[:, :, None]
    out[:, :, :3] = colour[:, None, :] * a + out[:, :, :3] * (1.0 - a)
    out[:, :, 3:] = a + out[:, :, 3:] * (1.0 - a)
    return out, ink_bounds(out[:, :, 3], 0.01)


def render_title(code, text):
    """The title picture as a PIL RGBA image of height HEIGHT, and the font size used."""
    size = FONT_SIZE
    while True:
        out, (x0, y0, x1, y1) = _letter(code, text, 2 * size)
        w2, h2 = x1 - x0 + 4 * MARGIN, y1 - y0 + 4 * MARGIN
        if (h2 <= 2 * HEIGHT and w2 <= 2 * MAX_WIDTH) or size <= 40:
            break
        # the lettering and its decoration grow with the font size: jump close to the fit
        fit = min(2.0 * HEIGHT / h2, 2.0 * MAX_WIDTH / w2)
        size = min(size - 1, int(size * fit))
    # centre the lettering in a picture of twice the final height and an even width
    full_w = w2 + (w2 & 1)
    canvas = np.zeros((2 * HEIGHT, full_w, 4), dtype=np.float64)
    top = (2 * HEIGHT - (y1 - y0)) // 2
    left = (full_w - (x1 - x0)) // 2
    canvas[top:top + y1 - y0, left:left + x1 - x0] = out[y0:y1, x0:x1]
    premultiplied = Image.fromarray(np.clip(np.rint(canvas * [1, 1, 1, 255]), 0, 255).astype(np.uint8), "RGBa")
    small = premultiplied.resize((full_w // 2, HEIGHT), Image.LANCZOS).convert("RGBA")
    pixels = np.array(small)
    pixels[pixels[:, :, 3] == 0] = 0
    return Image.fromarray(pixels, "RGBA"), size


def _title_job(job):
    """The log line of one title, or (None, reason) when the title cannot be lettered."""
    root, code, text = job
    try:
        image, size = render_title(code, text)
    except SystemExit as stop:
        # a worker that exits is never answered for, and the pool would wait for it forever
        return None, str(stop)
    save_png(image, "RGBA", os.path.join(root, "assets", "text", "title_%s.png" % code))
    return ("%-5s title %d x %d, font size %d; %d wide at 92 high, %d at 38"
            % (code, image.width, image.height, size, 92 * image.width // HEIGHT,
               38 * image.width // HEIGHT))


def make_all(root, codes, log, pool=None):
    """Writes assets/text/title_<code>.png for the languages asked for (all by default)."""
    table = text_atlas.read_messages(os.path.join(root, "assets", "text", "messages.tsv"))
    jobs = [(root, code, table[code][0]) for code in text_atlas.LANGUAGES if not codes or code in codes]
    for line in (pool.map(_title_job, jobs) if pool else map(_title_job, jobs)):
        if isinstance(line, tuple):
            raise SystemExit(line[1])
        log(line)
